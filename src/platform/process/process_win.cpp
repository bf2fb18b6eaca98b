#include "platform/process/process.h"

#include <QProcess>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

// Before the system's other headers, which take its types as given.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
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

bool limitMemory(qint64 bytes) {
    // The job's handle stays open for the life of the process, which it bounds.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = SIZE_T(bytes);
    return job && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
           AssignProcessToJobObject(job, GetCurrentProcess());
}

void startWithoutConsole(QProcess& child) {
    child.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        if (arguments->flags & CREATE_NO_WINDOW)
            arguments->flags = (arguments->flags & ~CREATE_NO_WINDOW) | DETACHED_PROCESS;
    });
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
