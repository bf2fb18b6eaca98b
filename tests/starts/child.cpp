// ezu-child WORK: a stand-in for a child of the program, so that a test can start it as the program starts its children
// and end what started it.
//   parent          starts "ezu-child waits" as a child that ends with this program, prints its process number, then
//                   waits for ever;
//   waits           waits for ever, whatever its input does.
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <iostream>

#include "platform/process/process.h"

namespace {

[[noreturn]] void waitForEver() {
    for (;;) QThread::sleep(60);
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList words = ezu::programArguments(argc, argv);
    const QString work = words.value(0);
    if (work == "parent") {
        QProcess child;
        if (!ezu::startChild(child, QCoreApplication::applicationFilePath(), {"waits"})) return 1;
        std::cout << child.processId() << std::endl;
        waitForEver();
    }
    if (work == "waits") waitForEver();
    std::cerr << "usage: ezu-child parent|waits\n";
    return 2;
}
