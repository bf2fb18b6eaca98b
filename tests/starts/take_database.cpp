// ezu-take-database FOLDER: a start that takes the database and does nothing else, so that a test can race many of
// them and kill them. It prints "taken" or the refusal, then holds the database until its input ends. Each input line
// "move FROM TO" (paths under the folder) moves a file with a commit, as a load moves its package, and prints "moved"
// or the failure.

#include <QDir>
#include <QString>
#include <QStringList>
#include <iostream>
#include <string>

#include "platform/process/process.h"
#include "platform/table/storage.h"
#include "platform/text/failure.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ezu-take-database FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    ezu::Storage storage;
    const auto attempt = [](const auto& work, const char* success) {
        try {
            work();
            std::cout << success << std::endl;
        } catch (const ezu::Failure& failure) {
            ezu::writeText(std::cout, failure.text() + '\n');
            std::cout.flush();
        }
    };
    attempt([&] { storage.acquire(folder.path()); }, "taken");
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        if (words.size() != 3 || words[0] != "move") continue;
        attempt(
            [&] {
                storage.move(folder.filePath(words[1]), folder.filePath(words[2]));
                storage.commit();
            },
            "moved");
    }
}
