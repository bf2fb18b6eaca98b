// ezu-child WORK: a stand-in for a child of the program, so that a test can start it as the program starts its children
// and end what started it.
//   parent          starts "ezu-child waits" as a child that ends with this program, prints its process number, then
//                   waits for ever;
//   waits           waits for ever, whatever its input does;
//   limited B T     bounds its memory to B bytes, then takes T: ends with 0 when it got them, 3 when it did not, 2
//                   when the bound was refused;
//   grows T         takes 10 MB more every few milliseconds until it holds T bytes, then ends with 0;
//   crashes B T     bounds its memory to B bytes, asks that a crash at the bound end it with 4, takes memory until it
//                   holds T bytes or gets no more, then writes where no memory is;
//   spins           works on a processor for ever.
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include "platform/process/process.h"

namespace {

[[noreturn]] void waitForEver() {
    for (;;) QThread::sleep(60);
}

/// Memory that is written, and so held, not only reserved.
std::unique_ptr<char[]> held(qint64 bytes) {
    auto memory = std::make_unique<char[]>(size_t(bytes));
    std::memset(memory.get(), 1, size_t(bytes));
    return memory;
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
    if (work == "spins") {
        volatile quint64 turns = 0;
        for (;;) turns = turns + 1;
    }
    if (work == "limited" && words.size() == 3) {
        if (!ezu::limitMemory(words[1].toLongLong())) return 2;
        try {
            held(words[2].toLongLong());
            return 0;
        } catch (const std::bad_alloc&) {
            return 3;
        }
    }
    if (work == "grows" && words.size() == 2) {
        constexpr qint64 step = 10 << 20;
        std::vector<std::unique_ptr<char[]>> taken;
        for (qint64 holds = 0; holds < words[1].toLongLong(); holds += step) {
            taken.push_back(held(step));
            QThread::msleep(5);
        }
        return 0;
    }
    if (work == "crashes" && words.size() == 3) {
        if (!ezu::limitMemory(words[1].toLongLong())) return 2;
        ezu::endCrashesAtTheBoundWith(4);
        // As Qt takes it, from the C library, unchecked.
        constexpr qint64 step = 1 << 20;
        std::vector<void*> taken;
        for (qint64 holds = 0; holds < words[2].toLongLong(); holds += step) {
            void* more = std::malloc(size_t(step));
            if (!more) break;
            std::memset(more, 1, size_t(step));
            taken.push_back(more);
        }
        int* volatile nowhere = nullptr;
        *nowhere = 1;
        return 0;
    }
    std::cerr << "usage: ezu-child parent|waits|limited BOUND TAKE|grows TAKE|crashes BOUND TAKE|spins\n";
    return 2;
}
