#include "platform/files/system_calls.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ezu {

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

bool startSyncing(QFileDevice& file) {
    // Its blocks are then laid out at once, all in the file system's one next step.
    if (!file.flush()) return false;
    sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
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
    // Not where the name is a link, nor one of several names of the file: the file may be anywhere else too, and is
    // not the folder's to open.
    if (fstat(handle, &opened) != 0 || lstat(QFile::encodeName(path).constData(), &entry) != 0 ||
        !isOneFile(opened, entry) || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 || opened.st_uid != geteuid()) {
        return;
    }
    const auto access = accessGivenBy(path);
    if (access && (opened.st_mode & 0777) != *access) fchmod(handle, *access);
}

}  // namespace

void openToFolder(QFileDevice& file, const QString& path) {
    if (file.isOpen()) openOwnFileToFolder(file.handle(), path);
}

namespace {

/// What `narrowReadingTo` does, for the open file `handle`.
bool narrowReadingOf(int handle, const QStringList& sources) {
    constexpr mode_t othersReading = S_IRGRP | S_IROTH;
    struct stat made {};
    if (sources.isEmpty()) return true;
    if (fstat(handle, &made) != 0) return false;
    // A file of several names may be another's too, planted under one of the program's names: it is not the program's
    // to narrow.
    if (made.st_nlink != 1) return true;
    mode_t readers = othersReading;
    for (const QString& source : sources) {
        struct stat read {};
        // One whose access cannot be told is taken for closed.
        readers &= stat(QFile::encodeName(source).constData(), &read) == 0 ? read.st_mode : 0;
    }
    const mode_t access = made.st_mode & 07777;
    const mode_t narrowed = access & ~(othersReading & ~readers);
    return narrowed == access || fchmod(handle, narrowed) == 0;
}

}  // namespace

// Through the open file, which needs no name.
bool narrowReadingTo(QFileDevice& file, const QString&, const QStringList& sources) {
    return narrowReadingOf(file.handle(), sources);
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

QString spellingOnDisk(const QString& path) {
    return QFileInfo(path).fileName();
}

Entry openPlainFile(QFile& file, QIODevice::OpenMode mode, LinkInPlace links) {
    const bool writes = mode.testFlag(QIODevice::WriteOnly) || mode.testFlag(QIODevice::Append);
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == LinkInPlace::Refused ? O_NOFOLLOW : 0);
    flags |= !writes ? O_RDONLY : mode.testFlag(QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    if (mode.testFlag(QIODevice::Append)) flags |= O_APPEND;
    if (writes && !mode.testFlag(QIODevice::ExistingOnly)) flags |= O_CREAT;
    const QByteArray name = QFile::encodeName(file.fileName());
    const int handle = open(name.constData(), flags, 0666);
    if (handle < 0) {
        const int error = errno;
        struct stat entry {};
        const bool named = lstat(name.constData(), &entry) == 0;
        if (error == ENOENT && !named) return Entry::Absent;
        if (named && S_ISLNK(entry.st_mode) && links == LinkInPlace::Refused) return Entry::Link;
        if (error == EISDIR) return Entry::Folder;
        // A pipe that nobody reads refuses a writer that will not wait.
        if (error == ENXIO || error == ENODEV) return Entry::Special;
        return Entry::Closed;
    }
    struct stat opened {};
    if (fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(handle);
        return S_ISDIR(opened.st_mode) ? Entry::Folder : Entry::Special;
    }
    // A plain file's reads and writes wait for the disk as usual.
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, mode, QFileDevice::AutoCloseHandle)) {
        close(handle);
        return Entry::Closed;
    }
    return Entry::File;
}

int linkCount(QFileDevice& file) {
    struct stat opened {};
    return fstat(file.handle(), &opened) == 0 ? int(opened.st_nlink) : 0;
}

int linkCount(const QString& path) {
    struct stat file;
    if (stat(QFile::encodeName(path).constData(), &file) != 0) return 0;
    return int(file.st_nlink);
}

std::error_code renameEntry(const QString& from, const QString& to) {
    if (rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return {};
    return {errno, std::generic_category()};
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

FileLock::Outcome FileLock::take(const QString& path, const QStringList& readableAs) {
    release();
    cause_ = {};
    const QByteArray name = QFile::encodeName(path);
    // An earlier version removed its lock by name when taking it over after a kill. If one does so while this one
    // is on its way, the lock taken is that of a file that nobody else will open: then the new file is tried.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Not blocking, and taking no terminal, should the name lead to a pipe or a device; never through a link, which
        // may lead to a file of another program's, or make one wherever it points.
        constexpr int opening = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
        int file = open(name.constData(), O_RDWR | O_CREAT | opening, 0666);
        if (file < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // Another user's lock, or a read-only one: a lock needs no more than reading.
            const std::error_code refusal = lastError();
            file = open(name.constData(), O_RDONLY | opening);
            if (file < 0 && errno == ENOENT) {
                cause_ = refusal;
                return Outcome::CannotMake;
            }
        }
        if (file < 0) {
            cause_ = lastError();
            struct stat entry {};
            if (lstat(name.constData(), &entry) == 0 && S_ISLNK(entry.st_mode)) return Outcome::Link;
            // A socket, or a pipe that nobody reads, refuses an opener that will not wait.
            if (cause_ == std::errc::no_such_device_or_address || cause_ == std::errc::no_such_device) {
                return Outcome::NotAFile;
            }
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
            narrowReadingOf(file, readableAs);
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

bool removeUnheld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Never through a link, and never blocking on a pipe. Another user's file, or one closed to this user, is locked
    // through reading; a lock over a network needs writing where it can be had.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int file = open(name.constData(), O_RDWR | flags);
    if (file < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        file = open(name.constData(), O_RDONLY | flags);
    if (file < 0) return false;
    struct stat held {};
    struct stat named {};
    // Removed by its name only while that still leads to the file locked: its writer may have renamed it meanwhile.
    const bool removed = fstat(file, &held) == 0 && S_ISREG(held.st_mode) && flock(file, LOCK_EX | LOCK_NB) == 0 &&
                         lstat(name.constData(), &named) == 0 && isOneFile(held, named) &&
                         unlink(name.constData()) == 0;
    close(file);
    return removed;
}

namespace {

/// How many links one path may lead through, as the kernel allows.
constexpr int linksFollowed = 40;

/// Whether the link, which stands in the open folder `folder`, may be followed: another user's link in a folder of a
/// third may lead anywhere, into a folder of the user's own or of nobody that the user means.
bool isTrusted(int folder, const struct stat& link) {
    struct stat holder {};
    return link.st_uid == geteuid() || link.st_uid == 0 ||
           (fstat(folder, &holder) == 0 && link.st_uid == holder.st_uid);
}

struct Walk {
    int handle = -1;
    Entry reached = Entry::Folder;
    int error = 0;
};

Walk stopped(int folder, Entry reached, int error) {
    close(folder);
    return {-1, reached, error};
}

/// Goes from the open folder `from`, which it takes over, along `path`, one name at a time, through the links that
/// may be followed. `shown` is set to the path as the program was given it up to where it stopped.
Walk walk(int from, const QByteArray& path, QByteArray& shown, int& links, bool outermost) {
    int at = from;
    if (path.startsWith('/')) {
        close(at);
        at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (at < 0) return {-1, Entry::Closed, errno};
        if (outermost) shown = "/";
    }
    for (const QByteArray& name : path.split('/')) {
        if (name.isEmpty() || name == ".") continue;
        if (outermost) shown += (shown.isEmpty() || shown.endsWith('/') ? "" : "/") + name;
        struct stat entry {};
        if (fstatat(at, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            return stopped(at, errno == ENOENT ? Entry::Absent : Entry::Closed, errno);
        }
        if (S_ISLNK(entry.st_mode)) {
            if (!isTrusted(at, entry)) return stopped(at, Entry::Link, EPERM);
            if (++links > linksFollowed) return stopped(at, Entry::Closed, ELOOP);
            QByteArray target(PATH_MAX, '\0');
            const ssize_t size = readlinkat(at, name.constData(), target.data(), target.size());
            if (size <= 0 || size >= target.size()) return stopped(at, Entry::Closed, size < 0 ? errno : ENAMETOOLONG);
            target.resize(size);
            const Walk followed = walk(at, target, shown, links, false);
            if (followed.handle < 0) return followed;
            at = followed.handle;
            continue;
        }
        if (!S_ISDIR(entry.st_mode)) return stopped(at, S_ISREG(entry.st_mode) ? Entry::File : Entry::Special, ENOTDIR);
        // As itself: a link that took its name meanwhile is no folder here.
        const int next = openat(at, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(at);
        struct stat opened {};
        if (next < 0 || fstat(next, &opened) != 0 || !S_ISDIR(opened.st_mode)) {
            if (next >= 0) close(next);
            return {-1, Entry::Closed, next < 0 ? error : ENOTDIR};
        }
        at = next;
    }
    return {at, Entry::Folder, 0};
}

QByteArray nameIn(const QString& name) {
    return QFile::encodeName(name);
}

/// What `WriteFolder::giveFolderAccess` gives, for the open folder `folder`.
std::optional<mode_t> accessGivenByFolder(int folder, bool isFolder) {
    struct stat holder {};
    if (fstat(folder, &holder) != 0 || (holder.st_mode & S_ISVTX)) return std::nullopt;
    return holder.st_mode & (isFolder ? 0777 : 0666);
}

}  // namespace

WriteFolder::WriteFolder(const QString& path) : path_(path) {
    const int start = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (start < 0) {
        cause_ = lastError();
        return;
    }
    QByteArray shown;
    int links = 0;
    const Walk walked = walk(start, QFile::encodeName(path), shown, links, true);
    handle_ = walked.handle;
    reached_ = walked.reached;
    if (walked.handle < 0) {
        obstacle_ = QFile::decodeName(shown);
        cause_ = {walked.error, std::generic_category()};
    }
}

WriteFolder::~WriteFolder() {
    if (handle_ >= 0) close(int(handle_));
}

Entry WriteFolder::entryOf(const QString& name) const {
    struct stat entry {};
    if (fstatat(int(handle_), nameIn(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Entry::Absent : Entry::Closed;
    }
    if (S_ISLNK(entry.st_mode)) return Entry::Link;
    if (S_ISDIR(entry.st_mode)) return Entry::Folder;
    return S_ISREG(entry.st_mode) ? Entry::File : Entry::Special;
}

bool WriteFolder::mayWrite(const QString& name) const {
    return faccessat(int(handle_), nameIn(name).constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
}

std::error_code WriteFolder::openNew(QFile& file, const QString& name) const {
    const int made =
        openat(int(handle_), nameIn(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (made < 0) return lastError();
    if (file.open(made, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return {};
    unlinkat(int(handle_), nameIn(name).constData(), 0);
    close(made);
    return std::make_error_code(std::errc::io_error);
}

namespace {

/// Whether `name` in the open folder still leads to the open file.
bool stillNames(int folder, const QByteArray& name, int file) {
    struct stat held {};
    struct stat named {};
    return fstat(file, &held) == 0 && fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           isOneFile(held, named);
}

}  // namespace

bool WriteFolder::hold(QFileDevice& file, const QString& made) const {
    // The lock of the open file, as the database's lock is. Where the disk gives no locks (a share without them),
    // no remover can take one either.
    if (flock(file.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    // And the name still its own, which a remover that took the file first no longer leaves it.
    return stillNames(int(handle_), nameIn(made), file.handle());
}

std::error_code WriteFolder::placeHeld(QFileDevice& file, const QString& made, const QString& name) const {
    // Renamed in the folder held, never through a link: one that stands at the name is replaced itself.
    if (renameat(int(handle_), nameIn(made).constData(), int(handle_), nameIn(name).constData()) != 0)
        return lastError();
    file.close();
    return {};
}

// The mode of a file keeps no one from removing it.
void WriteFolder::removeHeld(QFileDevice& file, const QString& made) const {
    const bool own = file.isOpen() && stillNames(int(handle_), nameIn(made), file.handle());
    file.close();
    if (own) unlinkat(int(handle_), nameIn(made).constData(), 0);
}

bool WriteFolder::takeAccessOf(QFileDevice& file, const QString&, const QString& name) const {
    struct stat replaced {};
    if (fstatat(int(handle_), nameIn(name).constData(), &replaced, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(replaced.st_mode)) {
        return false;
    }
    return fchmod(file.handle(), replaced.st_mode & 0777) == 0;
}

void WriteFolder::giveFolderAccess(QFileDevice& file) const {
    if (const auto access = accessGivenByFolder(int(handle_), false)) fchmod(file.handle(), *access);
}

bool WriteFolder::makeOwnerOnly(QFileDevice& file, const QString&) const {
    return fchmod(file.handle(), S_IRUSR | S_IWUSR) == 0;
}

std::error_code WriteFolder::makeFolder(const QString& name, bool withFolderAccess) const {
    const QByteArray made = nameIn(name);
    if (mkdirat(int(handle_), made.constData(), 0777) != 0) return lastError();
    if (!withFolderAccess) return {};
    const auto access = accessGivenByFolder(int(handle_), true);
    // Set on the folder made, opened as itself: a link that took its name meanwhile is left as it is.
    const int folder = openat(int(handle_), made.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat holder {};
    if (folder >= 0 && access && fstat(int(handle_), &holder) == 0)
        fchmod(folder, *access | (holder.st_mode & S_ISGID));
    if (folder >= 0) close(folder);
    return {};
}

void preferLargePages(QByteArray& buffer) {
    constexpr size_t largePage = 2 << 20;
    void* start = buffer.data();
    size_t size = buffer.size();
    if (std::align(largePage, largePage, start, size)) madvise(start, size - size % largePage, MADV_HUGEPAGE);
}

}  // namespace ezu
