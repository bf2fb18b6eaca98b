#include "platform/process/process.h"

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
    startWithoutConsole(process);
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
    connect(&timer_, &QTimer::timeout, this, [this, &child, bytes] {
        if (child.state() != QProcess::Running || memoryHeldBy(child.processId()) <= bytes) return;
        endedChild_ = true;
        child.kill();
        timer_.stop();
    });
    timer_.start(intervalMs);
}

}  // namespace ezu
