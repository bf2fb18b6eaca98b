#include "platform/files/system_calls.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace ezu {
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

bool startSyncing(QFileDevice& file) {
    return file.flush();
}

// The file system keeps its own log of names, and a folder cannot be flushed.
void syncFolderOf(const QString&) {}

namespace {

std::error_code renameError(DWORD error) {
    if (error == ERROR_NOT_SAME_DEVICE) return std::make_error_code(std::errc::cross_device_link);
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace

std::error_code renameEntry(const QString& from, const QString& to) {
    if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    return renameError(GetLastError());
}

// The system keeps many things as reparse points, each under a tag of its own. Only these two lead to another name;
// the others are the file itself, which a driver serves: a cloud file's placeholder, a deduplicated file, one that a
// storage manager moved to slower storage.
bool isLinkTag(unsigned long tag) {
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
}

namespace {

/// A file's attributes and, where it is a reparse point, the tag that tells what kind.
struct Attributes {
    DWORD bits = 0;
    /// Untold by a disk that keeps no tags: such a reparse point is taken for a link.
    std::optional<DWORD> tag;

    bool isReparsePoint() const { return bits & FILE_ATTRIBUTE_REPARSE_POINT; }
    bool isLink() const { return isReparsePoint() && (!tag || isLinkTag(*tag)); }
    bool isFolder() const { return bits & FILE_ATTRIBUTE_DIRECTORY; }
    /// A reparse point that its driver serves only to an open that does not ask for the reparse point itself.
    bool isServed() const { return isReparsePoint() && !isLink(); }
};

/// Those of the open file; nothing where the system would not tell.
std::optional<Attributes> attributesOf(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tagged{};
    if (GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tagged, sizeof tagged)) {
        return Attributes{tagged.FileAttributes, tagged.ReparseTag};
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
    return Attributes{information.dwFileAttributes, std::nullopt};
}

/// Those of what stands at the path, a link not followed; nothing where nothing does.
std::optional<Attributes> attributesOf(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(search);
    // The search tells a reparse point's tag in a field of its own.
    return Attributes{found.dwFileAttributes, found.dwReserved0};
}

/// Those of what stands at the path whose attributes are `bits`, with the tag of a reparse point asked where it is one:
/// the attributes alone tell no tag, and a search cannot ask for a drive's root.
Attributes attributesAt(const std::wstring& path, DWORD bits) {
    if (!(bits & FILE_ATTRIBUTE_REPARSE_POINT)) return {bits, std::nullopt};
    const auto found = attributesOf(path);
    return found ? *found : Attributes{bits, std::nullopt};
}

/// What stands at the path, as its attributes tell without following a link in its place.
std::optional<Entry> kindOf(const Attributes& attributes, LinkInPlace links) {
    if (attributes.isLink() && links == LinkInPlace::Refused) return Entry::Link;
    if (attributes.isFolder()) return Entry::Folder;
    return std::nullopt;
}

/// Whether both handles are of one file.
bool isOneFile(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION one;
    BY_HANDLE_FILE_INFORMATION other;
    return GetFileInformationByHandle(first, &one) && GetFileInformationByHandle(second, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}

}  // namespace

Entry openPlainFile(QFile& file, QIODevice::OpenMode mode, LinkInPlace links) {
    const std::wstring name = nativePath(file.fileName());
    const bool writes = mode.testFlag(QIODevice::WriteOnly) || mode.testFlag(QIODevice::Append);
    DWORD access = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    if (mode.testFlag(QIODevice::ReadOnly)) access |= GENERIC_READ;
    // Appending only: every write goes to the end, also beside a writer in another program.
    if (writes) access |= mode.testFlag(QIODevice::Append) ? FILE_APPEND_DATA : GENERIC_WRITE;
    const DWORD creation = writes && !mode.testFlag(QIODevice::ExistingOnly) ? OPEN_ALWAYS : OPEN_EXISTING;
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (links == LinkInPlace::Refused ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE handle = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                creation, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const auto attributes = attributesOf(name);
        if (!attributes && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) return Entry::Absent;
        if (attributes) {
            if (const auto kind = kindOf(*attributes, links)) return *kind;
        }
        return Entry::Closed;
    }
    std::optional<Entry> refused;
    const auto attributes = GetFileType(handle) == FILE_TYPE_DISK ? attributesOf(handle) : std::nullopt;
    if (!attributes) {
        refused = Entry::Special;
    } else {
        refused = kindOf(*attributes, links);
    }
    if (!refused && links == LinkInPlace::Refused && attributes->isServed()) {
        // Opened as the reparse point itself, its driver stands aside and its bytes are not the file's: opened again
        // as a file, and only where the name still leads to that file.
        const HANDLE served = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool same = served != INVALID_HANDLE_VALUE && isOneFile(handle, served);
        CloseHandle(handle);
        if (!same) {
            if (served != INVALID_HANDLE_VALUE) CloseHandle(served);
            return Entry::Closed;
        }
        handle = served;
    }
    if (refused) {
        CloseHandle(handle);
        return *refused;
    }
    // Bytes as they are: the C library's text mode would turn line ends and stop at the end-of-file character.
    const int crtFlags = _O_BINARY | (writes ? 0 : _O_RDONLY) | (mode.testFlag(QIODevice::Append) ? _O_APPEND : 0);
    const int handleOfCrt = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crtFlags);
    if (handleOfCrt < 0) {
        CloseHandle(handle);
        return Entry::Closed;
    }
    if (!file.open(handleOfCrt, mode, QFileDevice::AutoCloseHandle)) {
        _close(handleOfCrt);
        return Entry::Closed;
    }
    return Entry::File;
}

int linkCount(QFileDevice& file) {
    BY_HANDLE_FILE_INFORMATION information;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return GetFileInformationByHandle(handle, &information) ? int(information.nNumberOfLinks) : 0;
}

namespace {

bool openNewFile(QFile& file, const QString& path) {
    // As Qt opens it, and with leave to delete it, which a rename by the open file needs. Others still get none: while
    // it stays open, nobody else can remove or rename it.
    const HANDLE handle =
        CreateFileW(nativePath(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const int handleOfCrt = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (handleOfCrt >= 0 && file.open(handleOfCrt, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return true;
    // Made, but of no use: it goes as it closes.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    if (handleOfCrt >= 0) {
        _close(handleOfCrt);
    } else {
        CloseHandle(handle);
    }
    return false;
}

std::error_code renameHeld(QFileDevice& file, const QString& target) {
    // By the open file, which nobody else can remove meanwhile. Closed first, it would be held by nobody for a moment,
    // and another program's start might remove it before it had its name.
    const std::wstring name = nativePath(QFileInfo(target).absoluteFilePath());
    const DWORD nameSize = DWORD(name.size() * sizeof(wchar_t));
    // The name follows the structure, which holds room for one character, and ends with a null.
    std::vector<std::byte> information(sizeof(FILE_RENAME_INFO) + nameSize);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(information.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameSize;
    std::copy_n(name.c_str(), name.size() + 1, rename->FileName);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (!SetFileInformationByHandle(handle, FileRenameInfo, rename, DWORD(information.size()))) {
        return renameError(GetLastError());
    }
    file.close();
    return {};
}

/// Gives the open file, which needs the leave to write its attributes, the attributes given, none being the plain one;
/// whether it did. Its times stay.
bool setAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

/// Whether the open file, which needs the leave to delete it, goes as its last handle closes: a read-only one does not.
bool goesOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

void removeHeld(QFileDevice& file, const QString& path) {
    bool goes = false;
    if (file.isOpen()) {
        // Through the open file, which nobody else can have renamed meanwhile, and without the read-only mark that it
        // takes from a read-only file that it was to replace.
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
        goes = setAttributes(handle, FILE_ATTRIBUTE_NORMAL) && goesOnClose(handle);
        file.close();
    }
    if (!goes) QFile::remove(path);
}

}  // namespace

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

void openToFolder(QFileDevice&, const QString&) {}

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

namespace {

/// Gives a file, through `set`, an access list that grants the current user alone; whether it did.
template <typename Set>
bool giveOwnerOnly(const Set& set) {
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
    const DWORD result = set(list);
    LocalFree(list);
    return result == ERROR_SUCCESS;
}

// Protected: the entries the folder passes down to its files are dropped and no longer reach this one.
constexpr SECURITY_INFORMATION ownListOnly = DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

}  // namespace

bool makeOwnerOnly(const QString& path) {
    std::wstring native = nativePath(path);
    return giveOwnerOnly([&](PACL list) {
        return SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, ownListOnly, nullptr, nullptr, list, nullptr);
    });
}

// Through the open file, which keeps others from deleting or renaming it, but a new open by its name needs their leave
// to delete it too. Else by the name that the program made it as: some disks cannot tell the name of an open file,
// and Qt forgets that of one that it was handed open.
bool narrowReadingTo(QFileDevice& file, const QString& name, const QStringList& sources) {
    if (std::none_of(sources.begin(), sources.end(), isOwnerOnly)) return true;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    const HANDLE access =
        ReOpenFile(handle, WRITE_DAC | READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (access != INVALID_HANDLE_VALUE) {
        const bool narrowed = giveOwnerOnly([&](PACL list) {
            return SetSecurityInfo(access, SE_FILE_OBJECT, ownListOnly, nullptr, nullptr, list, nullptr);
        });
        CloseHandle(access);
        if (narrowed) return true;
    }
    return makeOwnerOnly(name);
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

FileLock::Outcome FileLock::take(const QString& path, const QStringList& readableAs) {
    release();
    cause_ = {};
    const std::wstring name = nativePath(path);
    // Shared with readers and writers, which the lock below keeps out, so that a program that merely reads it (a
    // backup, an indexer, an antivirus) stands in nobody's way. An earlier version holds it open for writing and lets
    // others only read: then this open fails, as that version's open fails while this one holds it.
    // Never through a link or a junction, which may lead to a file of another program's, or make one where it points.
    constexpr DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, flags, nullptr);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_WRITE_PROTECT) {
        // A read-only lock, another user's, or one that another program reads without letting others write: it is
        // read only, and others may then only read it, which a program that holds it open for writing refuses.
        file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr);
        const DWORD reading = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (reading == ERROR_SHARING_VIOLATION) return Outcome::HeldElsewhere;
        if (reading == ERROR_FILE_NOT_FOUND && error == ERROR_ACCESS_DENIED) {
            cause_ = systemError(error);
            return Outcome::CannotMake;
        }
        error = reading == ERROR_FILE_NOT_FOUND ? error : reading;
    }
    if (error != ERROR_SUCCESS) {
        const auto attributes = attributesOf(name);
        if (attributes && attributes->isLink()) return Outcome::Link;
        const bool folder = attributes && attributes->isFolder();
        cause_ = folder ? std::make_error_code(std::errc::is_a_directory) : systemError(error);
        return Outcome::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information;
    const auto attributes = GetFileType(file) == FILE_TYPE_DISK ? attributesOf(file) : std::nullopt;
    if (!attributes || !GetFileInformationByHandle(file, &information)) {
        CloseHandle(file);
        return Outcome::NotAFile;
    }
    // Another reparse point is the file itself, whose lock its driver keeps as any other file's.
    if (attributes->isLink() || attributes->isFolder()) {
        CloseHandle(file);
        if (attributes->isLink()) return Outcome::Link;
        cause_ = std::make_error_code(std::errc::is_a_directory);
        return Outcome::Failed;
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
    // Not where the lock has other names: the file may be another's, planted here.
    const bool ownName = information.nNumberOfLinks == 1;
    if (ownName && std::any_of(readableAs.begin(), readableAs.end(), isOwnerOnly)) makeOwnerOnly(path);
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

namespace {

bool holdWhileWritten(QFileDevice& file) {
    // Opened without leave to delete it, the file can be neither removed nor renamed by another while it stays open;
    // the lock tells a remover so before it asks. Where the disk gives no locks, none can be taken to remove it.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    OVERLAPPED region = lockedRegion();
    return handle != INVALID_HANDLE_VALUE &&
           (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &region) ||
            GetLastError() != ERROR_LOCK_VIOLATION);
}

}  // namespace

bool removeUnheld(const QString& path) {
    // Refused while a writer holds it open; a link or a junction is opened as itself, and left.
    const HANDLE file = CreateFileW(nativePath(path).c_str(), DELETE | GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    OVERLAPPED region = lockedRegion();
    const auto attributes = GetFileType(file) == FILE_TYPE_DISK ? attributesOf(file) : std::nullopt;
    const bool plain = attributes && !attributes->isLink() && !attributes->isFolder() &&
                       GetFileInformationByHandle(file, &information);
    bool removed = false;
    if (plain && LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &region)) {
        removed = goesOnClose(file);
        // A write that failed to replace a read-only file left its copy read-only: without the mark, which comes back
        // should the file stay all the same.
        const DWORD attributes = information.dwFileAttributes;
        if (!removed && (attributes & FILE_ATTRIBUTE_READONLY)) {
            const HANDLE marked =
                ReOpenFile(file, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
            if (marked != INVALID_HANDLE_VALUE) {
                removed = setAttributes(marked, attributes & ~FILE_ATTRIBUTE_READONLY) && goesOnClose(file);
                if (!removed) setAttributes(marked, attributes);
                CloseHandle(marked);
            }
        }
        UnlockFileEx(file, 0, 1, 0, &region);
    }
    CloseHandle(file);
    return removed;
}

namespace {

QString inFolder(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

}  // namespace

namespace {

/// The owner of the file or folder, as itself where it is a link or a junction; empty where the disk does not tell.
QByteArray ownerSidOf(const std::wstring& path) {
    const HANDLE entry =
        CreateFileW(path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) return {};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool told = GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                      nullptr, &descriptor) == ERROR_SUCCESS &&
                      owner != nullptr && IsValidSid(owner);
    QByteArray sid = told ? QByteArray(static_cast<const char*>(owner), int(GetLengthSid(owner))) : QByteArray();
    if (descriptor) LocalFree(descriptor);
    CloseHandle(entry);
    return sid;
}

bool isWellKnown(QByteArray& sid, WELL_KNOWN_SID_TYPE kind) {
    return IsWellKnownSid(sid.data(), kind);
}

/// Whether the link or junction `link`, in the folder `holder`, may be followed: its owner is this user, the
/// administrators or the system, or the owner of the folder. One whose owner the disk does not tell is followed, as
/// the system follows it: such a disk keeps no owners to tell users apart by.
bool isTrusted(const std::wstring& link, const std::wstring& holder) {
    QByteArray owner = ownerSidOf(link);
    if (owner.isEmpty()) return true;
    QByteArray user = currentUser();
    if (!user.isEmpty() && EqualSid(owner.data(), sidOf(user))) return true;
    if (isWellKnown(owner, WinBuiltinAdministratorsSid) || isWellKnown(owner, WinLocalSystemSid)) return true;
    QByteArray folderOwner = ownerSidOf(holder);
    return !folderOwner.isEmpty() && EqualSid(owner.data(), folderOwner.data());
}

}  // namespace

// Windows offers a program of its API no making of a file by a folder's handle, so the folder is reached by its path,
// each name of it in turn checked as the Linux half walks it: what stands in a file's place is asked without following
// it, and the file is made new and renamed by its handle, which replaces a link at the name rather than following it.
WriteFolder::WriteFolder(const QString& path) : path_(path) {
    const QString whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList prefixes;
    for (QString folder = whole;;) {
        prefixes.prepend(folder);
        const QString above = QFileInfo(folder).path();
        if (above == folder || above.isEmpty()) break;
        folder = above;
    }
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        const std::wstring native = nativePath(prefixes[i]);
        const DWORD attributes = GetFileAttributesW(native.c_str());
        obstacle_ = prefixes[i];
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            reached_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::Absent : Entry::Closed;
            cause_ = systemError(error);
            return;
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            reached_ = Entry::File;
            cause_ = std::make_error_code(std::errc::not_a_directory);
            return;
        }
        if (i > 0 && attributesAt(native, attributes).isLink() && !isTrusted(native, nativePath(prefixes[i - 1]))) {
            reached_ = Entry::Link;
            cause_ = std::make_error_code(std::errc::operation_not_permitted);
            return;
        }
    }
    obstacle_.clear();
    reached_ = Entry::Folder;
}

WriteFolder::~WriteFolder() = default;

Entry WriteFolder::entryOf(const QString& name) const {
    const std::wstring native = nativePath(inFolder(path_, name));
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::Absent : Entry::Closed;
    }
    if (const auto kind = kindOf(attributesAt(native, attributes), LinkInPlace::Refused)) return *kind;
    // A device's name (`nul.pdf`) reads as a file that stands everywhere.
    const HANDLE file =
        CreateFileW(native.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Entry::File;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk ? Entry::File : Entry::Special;
}

// The system refuses to rename onto a read-only file, and asks its access list when the file is opened.
bool WriteFolder::mayWrite(const QString& name) const {
    const DWORD attributes = GetFileAttributesW(nativePath(inFolder(path_, name)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

std::error_code WriteFolder::openNew(QFile& file, const QString& name) const {
    if (openNewFile(file, inFolder(path_, name))) return {};
    // In the portable terms in which a caller tells a name taken from a folder closed to writing.
    switch (const DWORD error = GetLastError()) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return std::make_error_code(std::errc::file_exists);
        case ERROR_ACCESS_DENIED: return std::make_error_code(std::errc::permission_denied);
        case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
        default: return systemError(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error);
    }
}

bool WriteFolder::hold(QFileDevice& file, const QString&) const {
    return holdWhileWritten(file);
}

std::error_code WriteFolder::placeHeld(QFileDevice& file, const QString&, const QString& name) const {
    return renameHeld(file, inFolder(path_, name));
}

void WriteFolder::removeHeld(QFileDevice& file, const QString& made) const {
    ezu::removeHeld(file, inFolder(path_, made));
}

// By the name that it was made as, which stays its own while it is open without others' leave to delete it: some
// disks cannot tell the name of an open file.
bool WriteFolder::takeAccessOf(QFileDevice&, const QString& made, const QString& name) const {
    return QFile::setPermissions(inFolder(path_, made), QFile::permissions(inFolder(path_, name)));
}

// A new file takes the access list that its folder passes down.
void WriteFolder::giveFolderAccess(QFileDevice&) const {}

bool WriteFolder::makeOwnerOnly(QFileDevice&, const QString& made) const {
    return ezu::makeOwnerOnly(inFolder(path_, made));
}

std::error_code WriteFolder::makeFolder(const QString& name, bool) const {
    if (CreateDirectoryW(nativePath(inFolder(path_, name)).c_str(), nullptr)) return {};
    return systemError(GetLastError());
}

// Windows gives large pages only to a user who holds the right to lock memory.
void preferLargePages(QByteArray&) {}

}  // namespace ezu
