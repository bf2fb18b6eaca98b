#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <system_error>

class QFile;

namespace ezu {
class WriteFolder;
}

// Every operation here either succeeds or throws a Failure that names the file.
namespace ezu {

/// `folder` joined with `relative` (either separator). Each name is taken by its exact spelling, else ignoring case;
/// a name that does not exist stays as written.
QString pathIn(const QString& folder, const QString& relative);

/// The names of the files that match `pattern` ("f_14med*.xls") ignoring case, sorted.
QStringList listFiles(const QString& folder, const QString& pattern);

bool fileExists(const QString& path);
/// A Failure that names the file, unless it exists.
void requireFile(const QString& path);
bool isSameFile(const QString& first, const QString& second);
/// Whether both paths name one entry of one folder: the same path, through a link or in another case where the disk
/// ignores case. Two names of one file (a hard link) are not one name.
bool isSameName(const QString& first, const QString& second);
/// Whether `path` lies within `folder`, both spelled alike (both clean, or both with their links resolved); the folder
/// itself does not. Compared as the system compares paths: on Windows ignoring case, short names and `\\?\`.
bool liesWithin(const QString& path, const QString& folder);

inline constexpr qint64 largestInputFile = qint64{1} << 30;
QByteArray readFile(const QString& path, qint64 sizeLimit = largestInputFile);

/// Replaces the file in one step: a reader, or a restart after a power cut, finds the old content or the new. It is
/// made only where nothing stands or a plain file does, never through a link in its place, a dangling one included,
/// and through a link in its path's folders only where `WriteFolder` follows it; anything else in the way is refused,
/// named. A new file in the held database takes the access of its folder (`holdWritesOf`), a replaced one keeps its
/// own. One that holds bytes of the files `bytesOf` shows them to nobody whom one of those is closed to
/// (`narrowReadingTo`). The file that it fills on the way has that access before it holds a byte, set on the open file.
void writeFile(const QString& path, const QByteArray& content, const QStringList& bytesOf = {});
/// The same for a file that holds secrets: readable and writable by the current user alone from its first byte on.
void writeOwnersFile(const QString& path, const QByteArray& content);

/// Whom the file that `FilledFile` fills shows its bytes to, besides what its folder and the file it replaces give.
struct FileAccess {
    /// The files whose bytes it holds (`narrowReadingTo`).
    QStringList bytesOf;
    /// A file of the same folder whose access it takes, as one put aside for it.
    QString accessOf;
    bool ownerOnly = false;
};

/// A write of `writeFile` in two steps, so that several files can be filled before any of them takes its place. The
/// file that it fills beside the one it writes stays held until then, so that no start removes it, and is removed
/// should it never take that place.
class FilledFile {
public:
    /// Fills the new file; throws when that failed.
    FilledFile(const QString& path, const QByteArray& content, const FileAccess& access = {});
    FilledFile(FilledFile&&) noexcept;
    ~FilledFile();

    /// Returns once the new file is on the disk; throws when that failed. Several files filled first and synced
    /// after wait for the disk about once.
    void sync();
    /// Takes the place of the file in one step, synced first. Its new name is on the disk once
    /// `syncFolderOf(target())` returns.
    void place();
    /// The file that it replaces.
    const QString& target() const { return path_; }

private:
    void fill(const FileAccess& access);

    QString path_;
    QByteArray content_;
    std::unique_ptr<WriteFolder> folder_;
    std::unique_ptr<QFile> file_;
    /// The name in its folder of the file that it fills, which Qt may not tell.
    QString partial_;
    bool synced_ = false;
};

/// Why nothing can be written or replaced at `path` although something stands there or on its way: a folder, a
/// link, a special file in the file's place, a link of another user's or a file among its folders; in the users'
/// words, with what to do; a plain file that the user may not write too. Empty where nothing stands or a plain file
/// that the user may write does.
QString obstacleAt(const QString& path);
/// Throws what `obstacleAt` finds, as a failure to `doing` ("записать") the file.
void requireNoObstacle(const QString& path, const QString& doing = "записать");

/// The file in a database folder that kept the identity of its installation, by which an earlier version marked its
/// writes there.
inline constexpr QLatin1StringView installationIdentityFile("ezu.installation");

/// Tells the writes of `writeFile` that the program holds the database whose folder is `database` (its real path),
/// until another or an empty one is given: meanwhile the files and folders made in that folder or below take the
/// access of their folder (`WriteFolder::giveFolderAccess`).
void holdWritesOf(const QString& database);
/// Removes, in the database folder and below, through links too, what writes of `writeFile` left when they were cut
/// short, unless a program writes them still; in the folder itself, also what an earlier version's writes left, and
/// below it those that an earlier version of this installation marked, by the identity that it kept in the folder or
/// by the machine's name and the database's path. Only while the program holds the database. What an earlier
/// version's write of another mark left below the folder, where a link may share a folder with another installation,
/// stays, and its paths are given: maybe that installation's write under way.
QStringList removeCutShortWrites(const QString& database);
/// The same in `folder` itself only, none below, of any mark or none: a folder that only this installation writes, as
/// its root.
void removeCutShortWritesHere(const QString& folder);
/// Removes in `folder` itself what writes of `writeFile` left when they were cut short, unless a program writes them
/// still: a folder of the user's, where no earlier version's leftover is touched.
void removeAbandonedWritesIn(const QString& folder);
/// Replaces `target` as `writeFile` does. A copy onto itself does nothing.
void copyFile(const QString& source, const QString& target);
void renameFile(const QString& from, const QString& to);
/// A file that is absent already is no failure.
void removeFile(const QString& path);
void makeFolder(const QString& path);

/// The cause that the system gives, in the users' words and with what to do where it is a common one.
QString causeOf(const std::error_code& error);

}  // namespace ezu
