#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

// The program's own process: its arguments, its standard streams and console, its memory, its end and the children
// it starts. What neither Qt nor the standard library offers; only the halves of this room for Linux (`_unix`) and
// Windows (`_win`) know the operating system.
namespace ezu {

/// The program's arguments after its name, as typed. On Windows they come from the wide command line, since `argv`
/// holds only what the system's code page can spell: a folder named in other letters would not be found.
QStringList programArguments(int argc, char** argv);

/// Lets standard input and output carry bytes as they are. Windows would otherwise turn every line end into two
/// characters on the way, and read a byte 26 as the end of the input.
void makeStandardStreamsBinary();

/// Writes to standard output (`std::cout`) or standard error (`std::cerr`). At a Windows console the text shows as it
/// is, whatever the console's code page; to a file or a pipe it goes as UTF-8.
void writeText(std::ostream& stream, const QString& text);

/// The first line of standard input, without its line end. Typed at a terminal or console, it is asked for with
/// `prompt` on standard error, which leaves standard output to the scripts that read it; from a file or a pipe it is
/// read without a word. At a Windows console it is read as the characters that were typed, whatever the console's
/// code page; from a file or a pipe, as UTF-8.
QString readInputLine(const QString& prompt);

/// Bounds the memory that this process may take from now on: beyond `bytes` an allocation fails. On Linux the limit
/// is on its address space, on Windows on the memory that it commits, through a job object that it joins. False when
/// the system refused. Under the address sanitizer, which reserves terabytes of address space for itself, it limits
/// nothing: there a `MemoryWatch` of the program that started this one keeps the bound.
bool limitMemory(qint64 bytes);

/// From now on a crash of this process (a fault, or an abort) while it holds nearly all of the memory that
/// `limitMemory` bounded ends it with `status` in place of the crash: Qt leaves allocations that fail unchecked, and a
/// fault there is the bound's. Any other crash ends it as it would have. Nothing where no bound was set.
void endCrashesAtTheBoundWith(int status);

/// Whether a child's own `limitMemory` keeps it within a `MemoryWatch` of the same bound, so that the watch ends only a
/// child that did not bound itself. On Linux the limit is on the address space, which holds every resident page; not
/// under the address sanitizer, where it limits nothing, nor on Windows, where the watch also counts resident pages
/// that the job does not, and Wine keeps no limit.
bool ownLimitKeepsWithinWatch();

/// Starts `program` and waits until it runs; false when it did not. The system now and then fails to create a process
/// that it creates at the next attempt, as Wine does under load: the program has not run then, so another attempt
/// repeats nothing.
bool startProcess(QProcess& process, const QString& program, const QStringList& arguments, int patienceMs = 30'000);

/// Starts `program` as `startProcess` does, as a child that ends with this program however this one ends: by a kill,
/// a crash or the system's out-of-memory killer too. On Linux the system kills it when its parent ends; on Windows it
/// runs in a job of this program's, which the system ends with the program's last handle.
bool startChild(QProcess& child, const QString& program, const QStringList& arguments);

/// The memory that this program holds, as `MemoryWatch` counts a child's.
qint64 memoryHeldByThisProgram();

/// What the address sanitizer multiplies the memory of a program by: its shadow of the memory, its red zones and the
/// freed memory that it holds back come on top of what the program would hold without it.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 sanitizerShare = 2;
#else
constexpr qint64 sanitizerShare = 1;
#endif

class HeldChild;

/// Ends a started child once it takes more than `bytes` of memory, beside the limit that the child may have set itself
/// with `limitMemory`: Wine accepts the limit of a job and keeps none, and under the address sanitizer there is none.
/// Twenty times a second it looks at the memory that the child holds: resident on Linux; on Windows committed or
/// resident, whichever is more. It looks from a thread of its own, which a long step of the thread that started the
/// child does not hold up. Under the address sanitizer it allows `sanitizerShare` times `bytes`.
class MemoryWatch {
public:
    MemoryWatch(const QProcess& child, qint64 bytes);
    MemoryWatch(const MemoryWatch&) = delete;
    MemoryWatch& operator=(const MemoryWatch&) = delete;
    ~MemoryWatch();

    /// Whether it ended the child.
    bool endedChild() const { return endedChild_; }

private:
    void watch(qint64 bound);

    std::unique_ptr<HeldChild> child_;
    std::atomic<bool> endedChild_ = false;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::thread thread_;
};

/// How long the process has worked on the processors so far, its threads together, in milliseconds; none when it cannot
/// be read, as once the process has ended. A busy machine makes a process wait its turn: this time is its own work.
qint64 workedMs(qint64 processId);

/// How long this program has worked on the processors so far, as `workedMs` counts a process.
qint64 workedMsOfThisProgram();

/// Ends the program with `status` once its work is done, its objects are gone and its output is written. On Windows the
/// libraries' own clean-up at the end of the process is left out: there Wine may wait without end on a lock of its
/// window classes that a thread of the process held when Wine ended it, and the program would never end, nor give up
/// its locks. Elsewhere the program ends as usual, so that the sanitizers' check for leaks still runs.
[[noreturn]] void endProgram(int status);

/// Ends the program with `status` at once, where nothing more of it may run: no destructor, no clean-up of its own or
/// of the libraries (on Windows neither, for the reason above), and nothing written that still waits in a buffer.
[[noreturn]] void endProgramAtOnce(int status);

}  // namespace ezu
