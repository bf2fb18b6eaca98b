#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <system_error>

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

/// Replaces the file in one step: a reader, or a restart after a power cut, finds the old content or the new. A link
/// stays, and what it points to is replaced; but in the held database, where a link in a file's place may lead into
/// any file, the link itself is. A new file in the held database takes the access of its folder
/// (`markWritesAsOf`). One that holds bytes of the files `bytesOf` shows them to nobody whom one of those is closed to
/// (`narrowReadingTo`). The file that it fills on the way has that access before it holds a byte.
void writeFile(const QString& path, const QByteArray& content, const QStringList& bytesOf = {});
/// The file in a database folder that keeps the identity of its installation (`markWritesAsOf`).
inline constexpr QLatin1StringView installationIdentityFile("ezu.installation");

/// Marks what the writes of `writeFile` leave while they are under way as those of the installation whose database
/// folder is `database` (its real path), held by this program, until another or an empty one is given. The mark comes
/// from the installation's identity, which is made at random once and kept in that folder: no other installation has
/// it, whatever its machine's name and its database's path, and a renamed machine keeps it; where the folder lets none
/// be made (a disc), the writes are marked as an earlier version marked them. Meanwhile the files and folders made in
/// that folder or below take the access of their folder (`giveFolderAccess`).
void markWritesAsOf(const QString& database);
/// Removes, in the database folder and below, through links too, what this installation's writes of `writeFile` left
/// when they were cut short, also those that an earlier version marked by the machine's name and the database's path;
/// in the folder itself, also what writes of another mark or of none (an earlier version's) left. Only while the
/// program holds the database: no write of this installation can be under way then. What another mark left below the
/// folder, where a link may share a folder with another installation, stays, and its paths are given: another
/// installation's write, maybe under way, or an earlier version's under the machine's former name.
QStringList removeCutShortWrites(const QString& database);
/// The same in `folder` itself only, none below, of any mark or none: a folder that only this installation writes, as
/// its root.
void removeCutShortWritesHere(const QString& folder);
/// Replaces `target` as `writeFile` does. A copy onto itself does nothing.
void copyFile(const QString& source, const QString& target);
void renameFile(const QString& from, const QString& to);
/// A file that is absent already is no failure.
void removeFile(const QString& path);
void makeFolder(const QString& path);

/// The cause that the system gives, in the users' words and with what to do where it is a common one.
QString causeOf(const std::error_code& error);

}  // namespace ezu
