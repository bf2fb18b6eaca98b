#pragma once

#include <QFile>
#include <QString>
#include <system_error>

// The file calls that neither Qt nor the standard library offers. Only the halves of this file's source for Linux
// (`_unix`) and Windows (`_win`) know the operating system.
namespace ezu {

/// Returns once what was written to the open file is on the disk; false when that failed.
bool syncFile(QFileDevice& file);

/// Hands what was written to the open file to the system and starts it on its way to the disk, without waiting:
/// `syncFile` of several files in turn then waits for the disk about once rather than once each. False when the
/// system did not take it.
bool startSyncing(QFileDevice& file);

/// Does the same as `syncFile` for the names in the folder of `path`, where the system needs and allows it.
void syncFolderOf(const QString& path);

/// Gives a file another name, in place of any file of that name; the system's error, which names the cause, if that
/// failed. A move to another drive fails with `std::errc::cross_device_link`.
std::error_code renameEntry(const QString& from, const QString& to);

/// The name of an existing file or folder as the disk spells it, which a file system that ignores case may not
/// have been given.
QString spellingOnDisk(const QString& path);

#ifdef Q_OS_WIN
/// Whether a reparse point of this tag is a link to another name: a symbolic link or a junction.
bool isLinkTag(unsigned long tag);
#endif

/// What stands at a path that the program opens as a file, as `openPlainFile` found it.
enum class Entry {
    File,
    Absent,
    /// A symbolic link, or on Windows a junction; in a path's folders, one that is not followed (`WriteFolder`). Any
    /// other reparse point of Windows (a cloud file's placeholder, a deduplicated file) is the file itself.
    Link,
    Folder,
    /// A pipe, a device or a socket.
    Special,
    /// It cannot be opened: it is closed to this user, say.
    Closed,
};

/// Whether `openPlainFile` follows a link in the file's own place. One in the path's folders is always followed.
enum class LinkInPlace { Refused, Followed };

/// Opens the file as `mode` says (one opened to write is made where it is missing, unless `ExistingOnly`), only where
/// it is a plain file: never waiting on a pipe or a device, and checked on the open file, so that nothing can take the
/// name in between. The file is open only for `Entry::File`. Qt then no longer tells the file's name.
Entry openPlainFile(QFile& file, QIODevice::OpenMode mode, LinkInPlace links);
/// How many names the open file has on its disk: more than one when a hard link gives it another, maybe elsewhere.
int linkCount(QFileDevice& file);

/// How many names the file has on its disk: more than one when it is a hard link, or has one elsewhere. None when it
/// cannot be read.
int linkCount(const QString& path);

/// Gives the open file of the name `path`, where it is the current user's, the access of its folder where it has other,
/// as `WriteFolder::giveFolderAccess` gives it to a new one: a file that a strict umask closed to the others, this
/// user's or an earlier version's, opens to them again. Another user's file, and one that a link leads to, are left as
/// they are. Windows passes a folder's access list down by itself.
void openToFolder(QFileDevice& file, const QString& path);

/// Takes from a file that the program has just opened as `name` and is about to fill with bytes of `sources` the
/// others' right to read it where one of them does not grant it: the file shows their bytes to nobody whom they are
/// closed to. Its owner, who read them, keeps the right. On Windows a source that is open to its owner alone makes the
/// file so, by its name, since Qt may no longer tell it. A file that has other names, maybe another's, is left as it
/// is. False where it was to narrow the file and could not.
bool narrowReadingTo(QFileDevice& file, const QString& name, const QStringList& sources);

/// The name of the user who owns the file, empty when unknown. Windows is not asked: there a file takes the access
/// of its folder and is not closed by its owner alone.
QString ownerOf(const QString& path);

/// `path` as the system compares paths. On Windows: whole, without a `\\?\` prefix, with its short (8.3) names long
/// as far as it exists, with `/` for separators and in upper case, since the system ignores case; a device's name
/// (`CON`, `nul.dbf`) is the device's path `//./NUL`. On Linux: as it is.
QString comparableSpelling(const QString& path);

/// Leaves an existing file readable and writable by the current user only; false when that failed. On Windows its
/// access list then grants the user alone and no longer follows the folder's.
bool makeOwnerOnly(const QString& path);
/// Whether nobody but the current user is granted any access to the existing file.
bool isOwnerOnly(const QString& path);

/// Removes the plain file `path` unless a program holds it (`WriteFolder::hold`); whether it did.
bool removeUnheld(const QString& path);

/// A folder in which the program makes or replaces files and folders. It is reached one name of its path at a time, and
/// a link on the way is followed only where its owner is the user, the owner of the folder that it stands in, or the
/// administrator: the rule that the kernel keeps in folders where everyone may make files, so that a link that another
/// user put into a shared folder leads no write elsewhere. On Linux it stays open, so that what is made in it stays in
/// it whatever is renamed or linked around it meanwhile. Nothing is ever made or replaced through a link in a file's
/// own place, and access is set on the open file, never by name.
class WriteFolder {
public:
    explicit WriteFolder(const QString& path);
    WriteFolder(const WriteFolder&) = delete;
    WriteFolder& operator=(const WriteFolder&) = delete;
    ~WriteFolder();

    const QString& path() const { return path_; }
    /// `Entry::Folder` where it was reached; else what stood in the way at `obstacle()`: a link that is not followed,
    /// a folder of the path that is missing (`Absent`), a file or a special file where a folder should be, or the
    /// system's refusal (`Closed`, for the reason of `cause()`).
    Entry reached() const { return reached_; }
    const QString& obstacle() const { return obstacle_; }
    std::error_code cause() const { return cause_; }

    /// What stands at `name` in the folder, a link there not followed: `Closed` where the system does not tell.
    Entry entryOf(const QString& name) const;
    /// Whether the user may write the plain file `name` of the folder, and so replace it: a file marked read-only, or
    /// closed to the user by its owner, is not the user's to replace.
    bool mayWrite(const QString& name) const;
    /// Makes the file `name`, where nothing of that name stands, and opens it to write, shared with others as
    /// `QFile::open` shares it, but with the leave that `placeHeld` needs on Windows; the system's error where it made
    /// none. Qt then no longer tells the file's name.
    std::error_code openNew(QFile& file, const QString& name) const;
    /// Holds the file that `openNew` has just made as `made`, for as long as it stays open: until then no other
    /// program's `removeUnheld` removes it, and once the holder ends, a kill included, one may. False when another
    /// program took it first, between its making and this call, to remove it: the file is then not to be written. Where
    /// the disk gives no locks it is written unheld, and `removeUnheld` takes none there either.
    bool hold(QFileDevice& file, const QString& made) const;
    /// Gives the file that `openNew` opened as `made` the name `name`, in the place of whatever of that name stands
    /// there but a folder, while it is still open and held, and then closes it. Where that fails it stays open, for
    /// `removeHeld`.
    std::error_code placeHeld(QFileDevice& file, const QString& made, const QString& name) const;
    /// Closes the file that `openNew` opened as `made` and removes it, also where it has taken a read-only mark from
    /// the file that it was to replace, which on Windows would keep it; only while that name still leads to it.
    void removeHeld(QFileDevice& file, const QString& made) const;

    /// Gives the open file `made` the access of the plain file `name` of the folder, where one stands; whether it did.
    bool takeAccessOf(QFileDevice& file, const QString& made, const QString& name) const;
    /// Gives the open file the access of this folder, whatever the umask of whoever made it: the folder's rights to
    /// read and write, none to run. A folder where everyone may make files but only remove their own (the sticky bit,
    /// as /tmp) gives no more than the umask did. Windows passes a folder's access list down by itself.
    void giveFolderAccess(QFileDevice& file) const;
    /// Leaves the open file `made` readable and writable by the current user only; whether it did. On Windows its
    /// access list then grants the user alone and no longer follows the folder's.
    bool makeOwnerOnly(QFileDevice& file, const QString& made) const;
    /// Makes the folder `name`, which takes the access of this one as `giveFolderAccess` gives it where
    /// `withFolderAccess` says, and keeps the mark that passes the group on; the system's error where it made none.
    std::error_code makeFolder(const QString& name, bool withFolderAccess) const;

private:
    QString path_;
    qintptr handle_ = -1;  // an open folder's descriptor on Linux
    Entry reached_ = Entry::Closed;
    QString obstacle_;
    std::error_code cause_;
};

/// The system's lock on a file, which is made where it is missing and never removed: a program that removed it could
/// not know whether another had opened it meanwhile. One holder at a time, in this program or any other; the end of
/// the holder's program, a kill included, gives it up. It needs only a file that can be opened: one that is
/// read-only, or another user's, locks as well. Its owner's lock takes the access of its folder, so that a file that
/// an earlier version made under a strict umask opens to the others again.
class FileLock {
public:
    enum class Outcome {
        Taken,
        HeldElsewhere,
        /// The name kept leading to another file while the lock was being taken: a program removes or replaces it.
        KeptReplaced,
        /// The file is missing and the folder lets no file be made in it.
        CannotMake,
        /// Its name leads to a pipe or a device, not to a file.
        NotAFile,
        /// A link stands in its place, which may lead anywhere: into a file of another program's, or to none yet.
        Link,
        /// The file cannot be opened, for the reason of `cause()`.
        Failed,
    };

    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    /// Gives up the lock held so far, if any, and takes the one on `path`.
    /// The lock is then readable by nobody whom one of `readableAs` is closed to, as `narrowReadingTo` leaves a file.
    Outcome take(const QString& path, const QStringList& readableAs = {});
    void release();
    /// Why the last `take` failed, as the system said it.
    std::error_code cause() const { return cause_; }

private:
    qintptr handle_ = -1;  // a file descriptor, or Windows' HANDLE
    std::error_code cause_;
};

/// Asks for large memory pages under a buffer that is about to be filled. For a table of many megabytes, setting up
/// small pages takes longer than reading the file.
void preferLargePages(QByteArray& buffer);

}  // namespace ezu
