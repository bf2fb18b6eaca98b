// ezu-take-database FOLDER: a start that takes the database and does nothing else, so that a test can race many of
// them and kill them. It prints "taken" or the refusal, then holds the database until its input ends.

#include <QString>
#include <iostream>
#include <string>

#include "platform/files/system_calls.h"
#include "platform/table/storage.h"
#include "platform/text/failure.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ezu-take-database FOLDER\n";
        return 2;
    }
    ezu::Storage storage;
    try {
        storage.acquire(QString::fromLocal8Bit(argv[1]));
        std::cout << "taken" << std::endl;
    } catch (const ezu::Failure& failure) {
        ezu::writeText(std::cout, failure.text() + '\n');
        std::cout.flush();
    }
    for (std::string line; std::getline(std::cin, line);) {
    }
}
