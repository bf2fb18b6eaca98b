#include "editions/edition.h"
#include "editions/workstation.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
    ezu::endProgram(ezu::runOnWorkstation(argc, argv, ezu::Edition::Organisation, ezu::runEdition));
}
