/*
 * Holds what both systems share: starting a process with retries, reading a line, and a watch that
 * kills a child over its memory bound. The watch's thread and its owner meet through a mutex, a
 * condition and two flags; destruction stops and joins the thread.
 */
#include "platform/process/process.h"

#include <QCoreApplication>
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
        // After a timeout the program may still be starting, so only a failed start is repeated.
        if (process.error() != QProcess::FailedToStart) return false;
    }
    return false;
}

qint64 memoryHeldByThisProgram() {
    return memoryHeldBy(QCoreApplication::applicationPid());
}

std::optional<qint64> workedMsOfThisProgram() {
    return workedMs(QCoreApplication::applicationPid());
}

MemoryWatch::MemoryWatch(const QProcess& child, qint64 bytes)
    : child_(child.state() == QProcess::Running ? std::make_unique<HeldChild>(child.processId()) : nullptr) {
    if (child_) thread_ = std::thread([this, bound = bytes * sanitizerShare] { watch(bound); });
}

MemoryWatch::~MemoryWatch() {
    {
        // Set under the lock, or the watcher could miss the wake-up between its check and its
        // wait.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void MemoryWatch::watch(qint64 bound) {
    // Often enough that a child that runs away ends soon past the bound.
    constexpr std::chrono::milliseconds interval(50);
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, interval, [this] { return stopped_; })) {
        // An ended child reads as 0, so the loop idles until destruction.
        if (child_->memoryHeld() <= bound) continue;
        // Set before the kill, so whoever sees the child end by it finds the flag true.
        endedChild_ = true;
        child_->kill();
        return;
    }
}

}  // namespace ezu
