#include "platform/process/process.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include "platform/process/halves.h"

namespace ezu {
namespace {

/// The terminal as it was before a password was asked for; a signal handler can read nothing else.
termios shownTerminal{};

void showTypingAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &shownTerminal);
    // The handler was for this one signal; raised again, it ends the program as it would have.
    raise(signal);
}

/// While it lives, a signal that would end the program (Ctrl+C, Ctrl+\, a closed terminal, kill) first gives the
/// terminal back as it was. A signal that was ignored or handled already is left as it was.
class TerminalGivenBack {
public:
    explicit TerminalGivenBack(const termios& shown) {
        shownTerminal = shown;
        struct sigaction giveBack {};
        giveBack.sa_handler = showTypingAndEnd;
        giveBack.sa_flags = SA_RESETHAND;
        sigemptyset(&giveBack.sa_mask);
        for (const int signal : endings) {
            struct sigaction before {};
            if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_DFL) {
                sigaction(signal, &giveBack, nullptr);
            }
        }
    }
    TerminalGivenBack(const TerminalGivenBack&) = delete;
    ~TerminalGivenBack() {
        struct sigaction asBefore {};
        asBefore.sa_handler = SIG_DFL;
        sigemptyset(&asBefore.sa_mask);
        for (const int signal : endings) {
            struct sigaction now {};
            if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == showTypingAndEnd) {
                sigaction(signal, &asBefore, nullptr);
            }
        }
    }

private:
    static constexpr int endings[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
};

/// The bound that `limitMemory` set, the size of a page, and the status with which a crash at the bound ends the
/// program: all that the handler of a crash may read.
qint64 boundOfMemory = 0;
qint64 pageBytes = 0;
int statusOfCrashAtBound = 0;

/// The address space that the bound counts, read as a signal handler may: without allocating, without a buffer.
qint64 addressSpaceHeld() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[32];
    const ssize_t length = read(file, text, sizeof text);
    close(file);
    qint64 pages = 0;
    for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
    return pages * pageBytes;
}

void endCrashAtBound(int signal) {
    if (nearlyAllOf(boundOfMemory, addressSpaceHeld())) _exit(statusOfCrashAtBound);
    // The handler was for this one crash; raised again, it ends the program as it would have.
    raise(signal);
}

}  // namespace

QString readInputLine(const QString& prompt) {
    termios shown{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &shown) != 0) return lineOfStandardInput();
    // What is typed is a password: the terminal does not show it, from before the prompt on, until the line is read
    // or the program ends.
    const TerminalGivenBack givenBack(shown);
    termios hidden = shown;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    writeText(std::cerr, prompt);
    const QString line = lineOfStandardInput();
    tcsetattr(STDIN_FILENO, TCSANOW, &shown);
    writeText(std::cerr, "\n");
    return line;
}

void writeText(std::ostream& stream, const QString& text) {
    stream << text.toStdString();
}

QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool limitMemory([[maybe_unused]] qint64 bytes) {
#ifdef __SANITIZE_ADDRESS__
    return true;
#else
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return false;
    boundOfMemory = bytes;
    return true;
#endif
}

void endCrashesAtTheBoundWith(int status) {
    if (boundOfMemory == 0) return;
    pageBytes = sysconf(_SC_PAGESIZE);
    statusOfCrashAtBound = status;
    // The handler runs on a stack of its own: at the bound the program's own could not grow to hold it.
    static char handlersStack[64 << 10];
    const stack_t stack{handlersStack, 0, sizeof handlersStack};
    sigaltstack(&stack, nullptr);
    struct sigaction atBound {};
    atBound.sa_handler = endCrashAtBound;
    atBound.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&atBound.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(signal, &atBound, nullptr);
}

bool ownLimitKeepsWithinWatch() {
#ifdef __SANITIZE_ADDRESS__
    return false;
#else
    return true;
#endif
}

bool startChild(QProcess& child, const QString& program, const QStringList& arguments) {
    const pid_t parent = getpid();
    // In the child, before it runs the program.
    child.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that ended before the line above has left the child to another, and nothing would end it.
        if (getppid() != parent) _exit(EXIT_FAILURE);
    });
    return startProcess(child, program, arguments);
}

qint64 memoryHeldBy(qint64 processId) {
    // Its size and its resident pages, among others.
    QFile pages(QString("/proc/%1/statm").arg(processId));
    if (!pages.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> counts = pages.readAll().split(' ');
    return counts.size() > 1 ? counts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 workedMs(qint64 processId) {
    // After the name in brackets, which may hold blanks: the state, then the 14th and 15th fields of the whole line,
    // its time in user and in system mode, in the system's ticks.
    QFile stat(QString("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int userTime = 11, systemTime = 12;
    if (fields.size() <= systemTime) return 0;
    return (fields[userTime].toLongLong() + fields[systemTime].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

// A descriptor of the process, where the system has them (Linux 5.3 on), by which no other process that takes its
// number is ever signalled.
HeldChild::HeldChild(qint64 processId)
    : processId_(processId), system_(qintptr(syscall(SYS_pidfd_open, pid_t(processId), 0))) {}

HeldChild::~HeldChild() {
    if (system_ >= 0) close(int(system_));
}

qint64 HeldChild::memoryHeld() const {
    const qint64 bytes = memoryHeldBy(processId_);
    // The number may have gone to another process meanwhile, once the child had ended and been waited for.
    if (system_ >= 0 && syscall(SYS_pidfd_send_signal, int(system_), 0, nullptr, 0) != 0) return 0;
    return bytes;
}

void HeldChild::kill() const {
    if (system_ < 0 || (syscall(SYS_pidfd_send_signal, int(system_), SIGKILL, nullptr, 0) != 0 && errno == ENOSYS)) {
        ::kill(pid_t(processId_), SIGKILL);
    }
}

void makeStandardStreamsBinary() {}

std::function<void()> startWithoutConsole(QProcess&) {
    return [] {};
}

void endProgram(int status) {
    std::exit(status);
}

void endProgramAtOnce(int status) {
    std::_Exit(status);
}

}  // namespace ezu
