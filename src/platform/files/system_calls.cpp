#include "platform/files/system_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <memory>
#include <string>

#ifdef Q_OS_WIN
#include <aclapi.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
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

QString readInputLine(const QString& prompt) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) return lineOfStandardInput();
    writeText(std::cerr, prompt);
    std::wstring line;
    wchar_t character = 0;
    DWORD read = 0;
    while (ReadConsoleW(input, &character, 1, &read, nullptr) && read == 1 && character != L'\n') {
        if (character != L'\r') line += character;
    }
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

// The file system keeps its own log of names, and a folder cannot be flushed.
void syncFolderOf(const QString&) {}

QString spellingOnDisk(const QString& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(nativePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return QFileInfo(path).fileName();
    FindClose(search);
    return QString::fromWCharArray(found.cFileName);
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

QString readInputLine(const QString& prompt) {
    if (isatty(STDIN_FILENO)) writeText(std::cerr, prompt);
    return lineOfStandardInput();
}

void writeText(std::ostream& stream, const QString& text) {
    stream << text.toStdString();
}

QString spellingOnDisk(const QString& path) {
    return QFileInfo(path).fileName();
}

void syncFolderOf(const QString& path) {
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

#endif

void preferLargePages([[maybe_unused]] QByteArray& buffer) {
#ifdef MADV_HUGEPAGE
    constexpr size_t largePage = 2 << 20;
    void* start = buffer.data();
    size_t size = buffer.size();
    if (std::align(largePage, largePage, start, size)) madvise(start, size - size % largePage, MADV_HUGEPAGE);
#endif
}

}  // namespace ezu
