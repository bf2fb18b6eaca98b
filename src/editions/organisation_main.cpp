#include "editions/edition.h"
#include "editions/workstation.h"

int main(int argc, char** argv) {
    return ezu::runOnWorkstation(argc, argv, ezu::Edition::Organisation, ezu::runEdition);
}
