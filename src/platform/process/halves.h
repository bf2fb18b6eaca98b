#pragma once

#include <QProcess>
#include <QString>
#include <functional>

// What the Linux and the Windows half of the process room share; not for the room's users.
namespace ezu {

/// The first line of standard input as a file or a pipe gives it, in UTF-8, without its line end.
QString lineOfStandardInput();

/// The program that `process` starts runs without a console where this program has none, reading and writing through
/// what `process` gives it. On Windows Qt would give it a hidden console of its own, which Wine keeps in a process of
/// its own; that process outlives a child ended early in its start, and keeps Wine running for ever. Holds for the
/// starts until the returned call, which gives `process` back the start that its caller set, so that a process
/// started again is not wrapped again.
[[nodiscard]] std::function<void()> startWithoutConsole(QProcess& process);

/// The memory that the process holds, in bytes; none when it cannot be read, as once the process has ended.
qint64 memoryHeldBy(qint64 processId);

/// Whether a process that holds `held` of its bound of memory holds nearly all of it, as it does when an allocation
/// was refused: what was asked went past the bound, and where the libraries ask for little they ask the system for
/// at most tens of megabytes at once (64 MB for the heap of a thread).
constexpr bool nearlyAllOf(qint64 bound, qint64 held) {
    return bound > 0 && held >= bound - bound / 8;
}

/// A started child as the system names it to this program alone: once the child has ended and its number has gone to
/// another process, it is still that child, which has ended. Any thread may use it.
class HeldChild {
public:
    explicit HeldChild(qint64 processId);
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;
    ~HeldChild();

    /// As `memoryHeldBy`: none once the child has ended.
    qint64 memoryHeld() const;
    /// Ends it, as QProcess::kill would.
    void kill() const;

private:
    qint64 processId_;
    /// A descriptor on Linux, a handle on Windows.
    qintptr system_;
};

}  // namespace ezu
