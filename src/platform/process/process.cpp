#include "platform/process/process.h"

#include <QScopeGuard>
#include <iostream>
#include <string>

#include "platform/process/halves.h"

namespace ezu {

QString lineOfStandardInput() {
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line).remove('\r');
}

bool startProcess(QProcess& process, const QString& program, const QStringList& arguments, int patienceMs) {
    constexpr int attempts = 3;
    const auto givenBack = qScopeGuard(startWithoutConsole(process));
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        process.start(program, arguments);
        if (process.waitForStarted(patienceMs)) return true;
        if (process.error() != QProcess::FailedToStart) return false;
    }
    return false;
}

MemoryWatch::MemoryWatch(QProcess& child, qint64 bytes) {
    // Often enough that a child that runs away ends soon past the bound.
    constexpr int intervalMs = 50;
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's shadow of the memory, its red zones and the freed memory that it holds back come on top of what
    // the child would hold without it.
    constexpr qint64 share = 2;
#else
    constexpr qint64 share = 1;
#endif
    connect(&timer_, &QTimer::timeout, this, [this, &child, bound = bytes * share] {
        if (child.state() != QProcess::Running || memoryHeldBy(child.processId()) <= bound) return;
        endedChild_ = true;
        child.kill();
        timer_.stop();
    });
    timer_.start(intervalMs);
}

}  // namespace ezu
