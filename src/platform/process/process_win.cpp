#include "platform/process/process.h"

#include <QScopeGuard>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

// Before the system's other headers, which take its types as given.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <psapi.h>
#include <shellapi.h>

#include "platform/process/halves.h"

namespace ezu {
namespace {

/// The console as it was before a password was asked for, for the handler of Ctrl+C, which runs in a thread of its
/// own.
DWORD shownConsole = 0;

/// Gives the console back as it was, then lets the system end the program as it would have.
BOOL WINAPI showTypingAndEnd(DWORD) {
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), shownConsole);
    return FALSE;
}

}  // namespace

QString readInputLine(const QString& prompt) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) return lineOfStandardInput();
    // What is typed is a password: the console does not show it, from before the prompt on, until the line is read or
    // the program ends, by Ctrl+C or a closed console too.
    shownConsole = mode;
    SetConsoleCtrlHandler(showTypingAndEnd, TRUE);
    const auto givenBack = qScopeGuard([] { SetConsoleCtrlHandler(showTypingAndEnd, FALSE); });
    SetConsoleMode(input, mode & ~ENABLE_ECHO_INPUT);
    writeText(std::cerr, prompt);
    std::wstring line;
    wchar_t character = 0;
    DWORD read = 0;
    while (ReadConsoleW(input, &character, 1, &read, nullptr) && read == 1 && character != L'\n') {
        if (character != L'\r') line += character;
    }
    SetConsoleMode(input, mode);
    writeText(std::cerr, "\n");
    return QString::fromStdWString(line);
}

void writeText(std::ostream& stream, const QString& text) {
    const HANDLE output = GetStdHandle(&stream == &std::cerr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(output, &mode)) {
        stream << text.toStdString();
        return;
    }
    stream.flush();
    DWORD written = 0;
    WriteConsoleW(output, text.utf16(), DWORD(text.size()), &written, nullptr);
}

QStringList programArguments(int, char**) {
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 1; i < count; ++i) arguments.append(QString::fromWCharArray(words[i]));
    LocalFree(words);
    return arguments;
}

namespace {

/// The bound that `limitMemory` set, and the status with which a crash at the bound ends the program.
qint64 boundOfMemory = 0;
int statusOfCrashAtBound = 0;

/// Ends the program with that status where it holds nearly all that its job allows, as the watch counts it: Wine tells
/// no memory committed.
void endAtBound() {
    if (nearlyAllOf(boundOfMemory, memoryHeldBy(GetCurrentProcessId()))) {
        TerminateProcess(GetCurrentProcess(), UINT(statusOfCrashAtBound));
    }
}

/// Elsewhere the system ends the program as it would have.
LONG WINAPI endFaultAtBound(EXCEPTION_POINTERS*) {
    endAtBound();
    return EXCEPTION_CONTINUE_SEARCH;
}

/// After it the C library ends the program as an abort does.
void endAbortAtBound(int) {
    endAtBound();
}

}  // namespace

bool limitMemory(qint64 bytes) {
    // The job's handle stays open for the life of the process, which it bounds.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = SIZE_T(bytes);
    if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job, GetCurrentProcess())) {
        return false;
    }
    boundOfMemory = bytes;
    return true;
}

void endCrashesAtTheBoundWith(int status) {
    if (boundOfMemory == 0) return;
    statusOfCrashAtBound = status;
    SetUnhandledExceptionFilter(endFaultAtBound);
    std::signal(SIGABRT, endAbortAtBound);
}

bool ownLimitKeepsWithinWatch() {
    return false;
}

std::function<void()> startWithoutConsole(QProcess& process) {
    // After what the caller asked of the start.
    const auto given = process.createProcessArgumentsModifier();
    process.setCreateProcessArgumentsModifier([given](QProcess::CreateProcessArguments* creation) {
        if (given) given(creation);
        if (creation->flags & CREATE_NO_WINDOW)
            creation->flags = (creation->flags & ~CREATE_NO_WINDOW) | DETACHED_PROCESS;
    });
    return [&process, given] { process.setCreateProcessArgumentsModifier(given); };
}

namespace {

/// The job of the program's children, which ends them when it closes. Its handle is the program's alone, never
/// inherited and never closed: the system closes it when the program ends, however it ends.
HANDLE childrensJob() {
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made) SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return made;
    }();
    return job;
}

}  // namespace

bool startChild(QProcess& child, const QString& program, const QStringList& arguments) {
    // Created suspended and let run once it is in the job, so that nothing of it runs outside.
    PROCESS_INFORMATION* created = nullptr;
    child.setCreateProcessArgumentsModifier([&created](QProcess::CreateProcessArguments* creation) {
        creation->flags |= CREATE_SUSPENDED;
        created = creation->processInformation;
    });
    const bool started = startProcess(child, program, arguments);
    child.setCreateProcessArgumentsModifier({});
    if (!started) return false;
    AssignProcessToJobObject(childrensJob(), created->hProcess);
    ResumeThread(created->hThread);
    return true;
}

qint64 memoryHeldBy(qint64 processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, DWORD(processId));
    if (!process) return 0;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const bool read =
        GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    CloseHandle(process);
    return read ? qint64(std::max(counters.PrivateUsage, counters.WorkingSetSize)) : 0;
}

qint64 workedMs(qint64 processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(processId));
    if (!process) return 0;
    FILETIME created, ended, kernel, user;
    const bool read = GetProcessTimes(process, &created, &ended, &kernel, &user);
    CloseHandle(process);
    // In hundreds of nanoseconds.
    const auto ms = [](const FILETIME& time) {
        return qint64((quint64(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10'000);
    };
    return read ? ms(kernel) + ms(user) : 0;
}

// The handle keeps the process for this program, its number too, until it is closed.
HeldChild::HeldChild(qint64 processId)
    : processId_(processId),
      system_(qintptr(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE, FALSE,
                                  DWORD(processId)))) {}

HeldChild::~HeldChild() {
    if (system_) CloseHandle(HANDLE(system_));
}

qint64 HeldChild::memoryHeld() const {
    DWORD status = 0;
    if (!system_ || !GetExitCodeProcess(HANDLE(system_), &status) || status != STILL_ACTIVE) return 0;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const bool read =
        GetProcessMemoryInfo(HANDLE(system_), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return read ? qint64(std::max(counters.PrivateUsage, counters.WorkingSetSize)) : 0;
}

void HeldChild::kill() const {
    // The status that QProcess::kill gives it, which QProcess takes for a crash.
    constexpr UINT killed = 0xf291;
    if (system_) TerminateProcess(HANDLE(system_), killed);
}

void makeStandardStreamsBinary() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void endProgram(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    endProgramAtOnce(status);
}

void endProgramAtOnce(int status) {
    // The C library's own quick end still ends the process through the libraries' clean-up.
    TerminateProcess(GetCurrentProcess(), UINT(status));
    std::_Exit(status);
}

}  // namespace ezu
