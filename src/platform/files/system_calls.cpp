#include "platform/files/system_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#ifdef Q_OS_WIN
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace ezu {
namespace {

/// As a file or a pipe gives it, in UTF-8.
QString lineOfStandardInput() {
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line).remove('\r');
}

}  // namespace

#ifdef Q_OS_WIN

namespace {

std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

/// The current user's TOKEN_USER, which holds the SID; empty when the system would not tell.
QByteArray currentUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray user(size, Qt::Uninitialized);
    const bool told = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return told ? user : QByteArray();
}

PSID sidOf(QByteArray& user) {
    return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
}

}  // namespace

bool syncFile(QFileDevice& file) {
    return file.flush() && _commit(file.handle()) == 0;
}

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

bool printPromptPrintsToFile() {
    return false;
}

QByteArray utf8FileMark() {
    return "\xef\xbb\xbf";
}

QByteArray textLineEnd() {
    return "\r\n";
}

// The file system keeps its own log of names, and a folder cannot be flushed.
void syncFolderOf(const QString&) {}

bool limitMemory(qint64 bytes) {
    // The job's handle stays open for the life of the process, which it bounds.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = SIZE_T(bytes);
    return job && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
           AssignProcessToJobObject(job, GetCurrentProcess());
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

std::error_code renameEntry(const QString& from, const QString& to) {
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_SAME_DEVICE) return std::make_error_code(std::errc::cross_device_link);
    return {static_cast<int>(error), std::system_category()};
}

int linkCount(const QString& path) {
    // Opened for no access at all, which any sharing allows; a folder needs the backup flag.
    const HANDLE file = CreateFileW(nativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return known ? int(information.nNumberOfLinks) : 0;
}

QString spellingOnDisk(const QString& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(nativePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return QFileInfo(path).fileName();
    FindClose(search);
    return QString::fromWCharArray(found.cFileName);
}

// A new file takes the access list that its folder passes down.
void giveFolderAccess(const QString&) {}

void openToFolder(QFileDevice&) {}

void narrowReadingTo(QFileDevice& file, const QStringList& sources) {
    if (std::any_of(sources.begin(), sources.end(), isOwnerOnly)) makeOwnerOnly(file.fileName());
}

QString ownerOf(const QString&) {
    return {};
}

namespace {

/// What a Windows call that fills a buffer of characters gave, or nothing when it failed.
template <typename Call>
std::optional<std::wstring> filled(const Call& call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = call(buffer.data(), DWORD(buffer.size()));
        if (size == 0) return std::nullopt;
        if (size < buffer.size()) return buffer.substr(0, size);
        buffer.resize(size);
    }
}

/// Without its `\\?\` prefix, which turns the system's own reading of a path off.
std::wstring withoutPrefix(std::wstring path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\" + path.substr(7);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

/// With its short names long, as far as it exists: the system finds the long names of existing entries only.
std::wstring withLongNames(const std::wstring& path) {
    std::wstring existing = path;
    for (;;) {
        if (const auto found =
                filled([&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(existing.c_str(), buffer, size); })) {
            return *found + path.substr(existing.size());
        }
        const size_t cut = existing.find_last_of(L'\\');
        // A drive's or a share's root is as long as it gets.
        if (cut == std::wstring::npos || cut < 3 || existing[cut - 1] == L':') return path;
        existing.resize(cut);
    }
}

}  // namespace

QString comparableSpelling(const QString& path) {
    const std::wstring written = withoutPrefix(nativePath(path));
    const std::wstring full = filled([&](wchar_t* buffer, DWORD size) {
                                  return GetFullPathNameW(written.c_str(), size, buffer, nullptr);
                              }).value_or(written);
    std::wstring comparable = withLongNames(full);
    CharUpperBuffW(comparable.data(), DWORD(comparable.size()));
    return QDir::fromNativeSeparators(QString::fromStdWString(comparable));
}

bool makeOwnerOnly(const QString& path) {
    QByteArray user = currentUser();
    if (user.isEmpty()) return false;
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = FILE_ALL_ACCESS;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(sidOf(user));
    PACL list = nullptr;
    if (SetEntriesInAclW(1, &access, nullptr, &list) != ERROR_SUCCESS) return false;
    // Protected: the entries the folder passes down to its files are dropped and no longer reach this one.
    std::wstring native = nativePath(path);
    const DWORD result = SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT,
                                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                               nullptr, list, nullptr);
    LocalFree(list);
    return result == ERROR_SUCCESS;
}

bool isOwnerOnly(const QString& path) {
    QByteArray user = currentUser();
    if (user.isEmpty()) return false;
    std::wstring native = nativePath(path);
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    void* entry = nullptr;
    // No list at all grants everyone everything.
    const bool owned = GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED) &&
                       list != nullptr && list->AceCount == 1 && GetAce(list, 0, &entry) &&
                       static_cast<ACE_HEADER*>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
                       EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, sidOf(user));
    LocalFree(descriptor);
    return owned;
}

namespace {

/// The one byte that the lock covers, far past the file's content, which others may then still read.
OVERLAPPED lockedRegion() {
    OVERLAPPED region{};
    region.OffsetHigh = 1;
    return region;
}

std::error_code systemError(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace

FileLock::Outcome FileLock::take(const QString& path) {
    release();
    cause_ = {};
    const std::wstring name = nativePath(path);
    // Shared with readers and writers, which the lock below keeps out, so that a program that merely reads it (a
    // backup, an indexer, an antivirus) stands in nobody's way. An earlier version holds it open for writing and lets
    // others only read: then this open fails, as that version's open fails while this one holds it.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_WRITE_PROTECT) {
        // A read-only lock, another user's, or one that another program reads without letting others write: it is
        // read only, and others may then only read it, which a program that holds it open for writing refuses.
        file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        const DWORD reading = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (reading == ERROR_SHARING_VIOLATION) return Outcome::HeldElsewhere;
        if (reading == ERROR_FILE_NOT_FOUND && error == ERROR_ACCESS_DENIED) {
            cause_ = systemError(error);
            return Outcome::CannotMake;
        }
        error = reading == ERROR_FILE_NOT_FOUND ? error : reading;
    }
    if (error != ERROR_SUCCESS) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        cause_ = folder ? std::make_error_code(std::errc::is_a_directory) : systemError(error);
        return Outcome::Failed;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return Outcome::NotAFile;
    }
    OVERLAPPED region = lockedRegion();
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &region)) {
        const DWORD locking = GetLastError();
        CloseHandle(file);
        if (locking == ERROR_LOCK_VIOLATION || locking == ERROR_IO_PENDING) return Outcome::HeldElsewhere;
        cause_ = systemError(locking);
        return Outcome::Failed;
    }
    handle_ = reinterpret_cast<qintptr>(file);
    return Outcome::Taken;
}

void FileLock::release() {
    if (handle_ == -1) return;
    const auto file = reinterpret_cast<HANDLE>(std::exchange(handle_, -1));
    // Closing alone gives the lock up only when the system gets round to it.
    OVERLAPPED region = lockedRegion();
    UnlockFileEx(file, 0, 1, 0, &region);
    CloseHandle(file);
}

#else

constexpr auto othersAccess =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool makeOwnerOnly(const QString& path) {
    return QFileInfo(path).isFile() && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool isOwnerOnly(const QString& path) {
    return QFileInfo(path).isFile() && !QFile::permissions(path).testAnyFlags(othersAccess);
}

bool syncFile(QFileDevice& file) {
    return file.flush() && fsync(file.handle()) == 0;
}

namespace {

/// The access that a file made in the folder of `path` takes: the folder's rights to read and write, and for a folder
/// to enter it as well. None where the folder lets everyone make files but only remove their own.
std::optional<mode_t> accessGivenBy(const QString& path, bool isFolder = false) {
    struct stat folder {};
    const QByteArray name = QFile::encodeName(QFileInfo(path).absolutePath());
    if (stat(name.constData(), &folder) != 0 || (folder.st_mode & S_ISVTX)) return std::nullopt;
    return folder.st_mode & (isFolder ? 0777 : 0666);
}

bool isOneFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

/// What `openToFolder` does, for the open file `handle` of the name `path`.
void openOwnFileToFolder(int handle, const QString& path) {
    struct stat opened {};
    struct stat entry {};
    // Not where the name is a link: the file it leads to may be anywhere, and is not the folder's to open.
    if (fstat(handle, &opened) != 0 || lstat(QFile::encodeName(path).constData(), &entry) != 0 ||
        !isOneFile(opened, entry) || !S_ISREG(opened.st_mode) || opened.st_uid != geteuid()) {
        return;
    }
    const auto access = accessGivenBy(path);
    if (access && (opened.st_mode & 0777) != *access) fchmod(handle, *access);
}

}  // namespace

void openToFolder(QFileDevice& file) {
    if (file.isOpen()) openOwnFileToFolder(file.handle(), file.fileName());
}

void narrowReadingTo(QFileDevice& file, const QStringList& sources) {
    constexpr mode_t othersReading = S_IRGRP | S_IROTH;
    struct stat made {};
    if (sources.isEmpty() || fstat(file.handle(), &made) != 0) return;
    mode_t readers = othersReading;
    for (const QString& source : sources) {
        struct stat read {};
        // One whose access cannot be told is taken for closed.
        readers &= stat(QFile::encodeName(source).constData(), &read) == 0 ? read.st_mode : 0;
    }
    const mode_t access = made.st_mode & 07777;
    if (const mode_t narrowed = access & ~(othersReading & ~readers); narrowed != access) {
        fchmod(file.handle(), narrowed);
    }
}

void giveFolderAccess(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat made {};
    if (lstat(name.constData(), &made) != 0 || !(S_ISREG(made.st_mode) || S_ISDIR(made.st_mode))) return;
    // A folder made in a folder of a group keeps the mark that passes the group on to what is made in it. Never through
    // a link that took the name meanwhile: that would open a file elsewhere.
    if (const auto access = accessGivenBy(path, S_ISDIR(made.st_mode))) {
        fchmodat(AT_FDCWD, name.constData(), *access | (made.st_mode & S_ISGID), AT_SYMLINK_NOFOLLOW);
    }
}

QString ownerOf(const QString& path) {
    struct stat file {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0) return {};
    passwd entry{};
    passwd* found = nullptr;
    char names[4096];
    if (getpwuid_r(file.st_uid, &entry, names, sizeof names, &found) == 0 && found) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(file.st_uid);
}

QString comparableSpelling(const QString& path) {
    return path;
}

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

QString spellingOnDisk(const QString& path) {
    return QFileInfo(path).fileName();
}

int linkCount(const QString& path) {
    struct stat file;
    if (stat(QFile::encodeName(path).constData(), &file) != 0) return 0;
    return int(file.st_nlink);
}

QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::error_code renameEntry(const QString& from, const QString& to) {
    if (rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return {};
    return {errno, std::generic_category()};
}

bool printPromptPrintsToFile() {
    return true;
}

QByteArray utf8FileMark() {
    return {};
}

QByteArray textLineEnd() {
    return "\n";
}

bool limitMemory(qint64 bytes) {
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

void makeStandardStreamsBinary() {}

void endProgram(int status) {
    std::exit(status);
}

void endProgramAtOnce(int status) {
    std::_Exit(status);
}

void syncFolderOf(const QString& path) {
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

}  // namespace

FileLock::Outcome FileLock::take(const QString& path) {
    release();
    cause_ = {};
    const QByteArray name = QFile::encodeName(path);
    // An earlier version removed its lock by name when taking it over after a kill. If one does so while this one
    // is on its way, the lock taken is that of a file that nobody else will open: then the new file is tried.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Not blocking, and taking no terminal, should the name lead to a pipe or a device.
        int file = open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (file < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // Another user's lock, or a read-only one: a lock needs no more than reading.
            const std::error_code refusal = lastError();
            file = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (file < 0 && errno == ENOENT) {
                cause_ = refusal;
                return Outcome::CannotMake;
            }
        }
        if (file < 0) {
            cause_ = lastError();
            return Outcome::Failed;
        }
        struct stat locked {};
        if (fstat(file, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            const bool folder = S_ISDIR(locked.st_mode);
            cause_ = folder ? std::make_error_code(std::errc::is_a_directory) : std::error_code();
            close(file);
            return folder ? Outcome::Failed : Outcome::NotAFile;
        }
        // The lock of an open file, not of a process, so that a second holder in this program is refused as well. An
        // earlier version holds one of this kind on the same file while it runs.
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            cause_ = lastError();
            close(file);
            return held ? Outcome::HeldElsewhere : Outcome::Failed;
        }
        struct stat named {};
        if (stat(name.constData(), &named) == 0 && isOneFile(locked, named)) {
            // Made just now under the umask of this user, or under a strict one by an earlier version.
            openOwnFileToFolder(file, path);
            handle_ = file;
            return Outcome::Taken;
        }
        close(file);
    }
    return Outcome::KeptReplaced;
}

void FileLock::release() {
    if (handle_ != -1) close(int(std::exchange(handle_, -1)));
}

#endif

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void preferLargePages([[maybe_unused]] QByteArray& buffer) {
#ifdef MADV_HUGEPAGE
    constexpr size_t largePage = 2 << 20;
    void* start = buffer.data();
    size_t size = buffer.size();
    if (std::align(largePage, largePage, start, size)) madvise(start, size - size % largePage, MADV_HUGEPAGE);
#endif
}

}  // namespace ezu
