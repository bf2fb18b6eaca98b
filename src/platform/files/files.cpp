#include "platform/files/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QUuid>
#include <filesystem>
#include <mutex>

#include "platform/files/file_failures.h"
#include "platform/files/system_calls.h"

namespace ezu {
namespace {

std::filesystem::path systemPath(const QString& path) {
    return QFileInfo(path).filesystemFilePath();
}

QString entryIn(const QDir& folder, const QString& name) {
    if (name == "." || name == "..") return folder.filePath(name);
    if (folder.exists(name)) return folder.filePath(spellingOnDisk(folder.filePath(name)));
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    }
    return folder.filePath(name);
}

/// Whose writes are under way while the program holds a database: a mark of that installation and the database
/// folder, all empty while it holds none. An earlier version marked them by the machine's name and the database's path
/// instead, the former mark.
struct Writer {
    QString mark;
    QString formerMark;
    QString database;
};

/// Reports are written in threads of their own.
struct WriterMark {
    std::mutex guard;
    Writer writer;
};

WriterMark& writerMark() {
    static WriterMark writer;
    return writer;
}

Writer currentWriter() {
    WriterMark& writer = writerMark();
    const std::lock_guard held(writer.guard);
    return writer.writer;
}

QString currentMark() {
    return currentWriter().mark;
}

/// Whether a file or folder made at `path` is the held database's, where it takes the folder's access: elsewhere (an
/// installation that is being laid out, an export to the user's own folder) the umask of the user decides.
bool isInHeldDatabase(const QString& path) {
    const QString database = currentWriter().database;
    if (database.isEmpty()) return false;
    // As the program reaches it, through a link below the database folder too, or by its real path.
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString& spelling : {QDir::cleanPath(folder), QFileInfo(folder).canonicalFilePath()}) {
        if (!spelling.isEmpty() && (spelling == database || liesWithin(spelling, database))) return true;
    }
    return false;
}

/// The ending of the file that an atomic write of a marked installation fills before it takes the place of the file it
/// writes, after the mark: `NAME.NUMBER.MARK.ezu-unfinished`. Nothing else ends so, and a cut-short write leaves
/// nothing else behind. An earlier version, whose start removes every file that ends in `unmarkedEnding`, leaves these.
constexpr QLatin1StringView markedEnding(".ezu-unfinished");
/// The ending of a write that no installation marked, as of an earlier version: `NAME.NUMBER.ezu-partial`.
constexpr QLatin1StringView unmarkedEnding(".ezu-partial");

/// A new file beside `path`, whose name no other write takes meanwhile. It is made with the permissions that a new
/// file gets in its folder.
QString openPartial(QFile& file, const QString& path) {
    const QString mark = currentMark();
    const QString ending = mark.isEmpty() ? QString(unmarkedEnding) : '.' + mark + markedEnding;
    for (;;) {
        const QString name = path + '.' + QString::number(QRandomGenerator::global()->generate(), 36) + ending;
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return name;
        if (QFile::exists(name)) continue;
        return {};
    }
}

/// The file that a link of that name leads to, so that a write replaces what the link points to and keeps the link.
QString targetOf(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 64 && file.isSymbolicLink(); ++depth) file.setFile(file.symLinkTarget());
    return file.isSymbolicLink() ? path : file.filePath();
}

/// The access of the file that the partial one replaces, else of a new file in its folder; and no reader of its bytes
/// whom their files are closed to.
bool settleAccess(QFile& partial, const QString& target, const QStringList& bytesOf) {
    const QFileInfo replaced(target);
    if (replaced.exists() && !replaced.isSymbolicLink()) {
        if (!partial.setPermissions(QFile::permissions(target))) return false;
    } else if (isInHeldDatabase(target)) {
        giveFolderAccess(partial.fileName());
    }
    narrowReadingTo(partial, bytesOf);
    return true;
}

}  // namespace

QString causeOf(const std::error_code& error) {
    using enum std::errc;
    if (error == no_space_on_device || error == file_too_large) {
        return "на диске нет места. Освободите место и повторите.";
    }
    if (error == no_such_file_or_directory) return "файл или папка не найдены. Проверьте путь.";
    if (error == permission_denied || error == operation_not_permitted) {
        return "нет доступа. Проверьте права доступа и закройте файл в других программах.";
    }
    if (error == read_only_file_system) return "диск защищен от записи.";
    if (error == device_or_resource_busy || error == text_file_busy) {
        return "файл открыт другой программой. Закройте его и повторите.";
    }
    if (error == is_a_directory) return "на месте файла папка. Удалите или переименуйте ее и повторите.";
    if (error == not_a_directory) return "часть пути не папка, а файл. Проверьте путь.";
    if (error == filename_too_long) return "слишком длинное имя. Сократите путь и повторите.";
    if (error == too_many_files_open || error == too_many_files_open_in_system || error == not_enough_memory) {
        return "системе не хватает ресурсов. Закройте другие программы и повторите.";
    }
    if (error == io_error) return "ошибка чтения или записи диска. Проверьте диск и повторите.";
    // The system's own words may be in any language; the number lets an administrator look it up.
    return "ошибка системы с кодом " + QString::number(error.value()) + ". Повторите или обратитесь к администратору.";
}

QString pathIn(const QString& folder, const QString& relative) {
    QString path = folder;
    for (const QString& name : QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        path = entryIn(QDir(path), name);
    }
    return QDir::cleanPath(path);
}

QStringList listFiles(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool fileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool isSameFile(const QString& first, const QString& second) {
    std::error_code eitherAbsent;
    return std::filesystem::equivalent(systemPath(first), systemPath(second), eitherAbsent);
}

bool isSameName(const QString& first, const QString& second) {
    if (!isSameFile(first, second)) return false;
    const QFileInfo one(QFileInfo(first).canonicalFilePath());
    const QFileInfo other(QFileInfo(second).canonicalFilePath());
    if (!isSameFile(one.path(), other.path())) return false;
    if (one.fileName() == other.fileName()) return true;
    if (one.fileName().compare(other.fileName(), Qt::CaseInsensitive) != 0) return false;
    // Where the disk ignores case, the folder lists one of the two spellings only.
    const QStringList names = one.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    return !names.contains(one.fileName()) || !names.contains(other.fileName());
}

bool liesWithin(const QString& path, const QString& folder) {
    const QString inside = comparableSpelling(path), outside = comparableSpelling(folder);
    return inside.startsWith(outside.endsWith('/') ? outside : outside + '/');
}

void requireFile(const QString& path) {
    if (!fileExists(path)) throw fileFailure(path, "не найден. Проверьте, что он находится в этой папке.");
}

QByteArray readFile(const QString& path, qint64 sizeLimit) {
    requireFile(path);
    QFile file(path);
    // What took the file's name meanwhile may be a pipe, which would never give a byte. The program's own resources
    // are no files of the disk.
    constexpr auto reading = QIODevice::ReadOnly | QIODevice::Unbuffered;
    const Entry opened = path.startsWith(':') ? (file.open(reading) ? Entry::File : Entry::Closed)
                                              : openPlainFile(file, reading, LinkInPlace::Followed);
    if (opened == Entry::Special) {
        throw fileFailure(path,
                          "не удалось прочитать: на месте файла канал или устройство. Удалите или переименуйте "
                          "его и повторите.");
    }
    if (opened == Entry::File) {
        if (file.size() > sizeLimit) throw fileFailure(path, "слишком велик. Проверьте, тот ли это файл.");
        QByteArray content(file.size(), Qt::Uninitialized);
        preferLargePages(content);
        if (file.read(content.data(), content.size()) == content.size()) return content;
    }
    throw fileFailure(path, "не удалось прочитать. Проверьте права доступа и закройте его в других программах.");
}

void writeFile(const QString& path, const QByteArray& content, const QStringList& bytesOf) {
    // In the database any member of its group may put a link in a file's place, which may lead anywhere.
    const QString target = isInHeldDatabase(path) ? path : targetOf(path);
    QFile file;
    const QString partial = openPartial(file, target);
    // Before its first byte: a kill may leave it behind.
    bool written = !partial.isEmpty() && settleAccess(file, target, bytesOf) && file.write(content) == content.size() &&
                   syncFile(file);
    file.close();
    if (!written || renameEntry(partial, target)) {
        if (!partial.isEmpty()) QFile::remove(partial);
        throw writeFailure(path);
    }
    syncFolderOf(target);
}

void copyFile(const QString& source, const QString& target) {
    if (!isSameFile(source, target)) writeFile(target, readFile(source));
}

void renameFile(const QString& from, const QString& to) {
    const std::error_code error = renameEntry(from, to);
    if (error == std::errc::cross_device_link) {
        copyFile(from, to);
        removeFile(from);
    } else if (error) {
        throw fileFailure(from, "не удалось переименовать в " + QDir::toNativeSeparators(to) + ": " + causeOf(error));
    }
    syncFolderOf(to);
}

void removeFile(const QString& path) {
    // A link that leads nowhere is there all the same.
    if ((QFile::exists(path) || QFileInfo(path).isSymbolicLink()) && !QFile::remove(path)) {
        throw fileFailure(path, "не удалось удалить. Проверьте права доступа и закройте его в других программах.");
    }
}

namespace {

void setWriter(const Writer& writer) {
    WriterMark& mark = writerMark();
    const std::lock_guard held(mark.guard);
    mark.writer = writer;
}

QString markOf(const QString& owner) {
    return QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
}

/// The identity of the installation whose database folder this is, which it keeps there: made at random at its first
/// start, and the same at each start after, whatever the machine's name and the folder's path. Empty where it can be
/// neither read nor made, as in a database folder on a disc.
QString identityOf(const QString& database) {
    const QString path = pathIn(database, installationIdentityFile);
    constexpr qint64 largestIdentity = 1024;
    try {
        const QFileInfo kept(path);
        // A link in its place is not this folder's identity, and what it leads to, anywhere, is no file to replace.
        if (kept.isSymbolicLink()) removeFile(path);
        // One too big to be an identity is garbled, as one that is empty or holds anything else.
        if (!kept.isSymbolicLink() && kept.isFile() && kept.size() <= largestIdentity) {
            const QUuid read = QUuid::fromString(QString::fromLatin1(readFile(path, largestIdentity).trimmed()));
            if (!read.isNull()) return read.toString(QUuid::WithoutBraces);
        }
        const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
        writeFile(path, made.toLatin1() + '\n');
        return made;
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

void markWritesAsOf(const QString& database) {
    // The identity is the database's file, and its own write has no mark yet.
    setWriter({.database = database});
    if (database.isEmpty()) return;
    const QString identity = identityOf(database);
    const QString former = markOf(QSysInfo::machineHostName() + '\n' + comparableSpelling(database));
    setWriter({identity.isEmpty() ? former : markOf(identity), former, database});
}

namespace {

/// Removes the files that this installation's writes left in `folder`, those that it marked as an earlier version did
/// too; where `onlyOurs` says that no other installation writes there, those of any mark or of none. Gives the paths of
/// those of other marks that stay: another installation's writes, maybe under way, or an earlier version's under the
/// machine's former name.
QStringList removeLeftIn(const QString& folder, bool onlyOurs) {
    const Writer writer = currentWriter();
    if (!onlyOurs && writer.mark.isEmpty()) return {};
    // As `openPartial` names them: the name of the file, a number, the mark and the ending.
    static const QRegularExpression marked("^.+\\.[0-9a-z]+\\.([0-9a-f]{12})" +
                                           QRegularExpression::escape(QString(markedEnding)) + '$');
    static const QRegularExpression unmarked("^.+\\.[0-9a-z]+" + QRegularExpression::escape(QString(unmarkedEnding)) +
                                             '$');
    const QDir here(folder);
    QStringList others;
    for (const QString& name : here.entryList({"*" + markedEnding}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = marked.match(name);
        if (!match.hasMatch()) continue;
        const bool ours = onlyOurs || match.captured(1) == writer.mark || match.captured(1) == writer.formerMark;
        if (ours) {
            QFile::remove(here.filePath(name));
        } else {
            others << here.filePath(name);
        }
    }
    if (!onlyOurs) return others;
    for (const QString& name : here.entryList({"*" + unmarkedEnding}, QDir::Files | QDir::Hidden)) {
        if (unmarked.match(name).hasMatch()) QFile::remove(here.filePath(name));
    }
    return others;
}

/// In `folder` and below, through links too, except into a folder already seen or one that holds the database:
/// a link back up would lead through the whole disk, and one in a circle would never end.
void removeCutShortWritesIn(const QString& folder, const QString& database, QSet<QString>& seen, QStringList& others) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || seen.contains(real) || (real != database && liesWithin(database, real))) return;
    seen.insert(real);
    // Below the database folder itself another installation may write too, where a link shares a folder between
    // them: what no installation marked may be its write under way.
    others << removeLeftIn(folder, real == database);
    const QDir here(folder);
    for (const QString& name : here.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        removeCutShortWritesIn(here.filePath(name), database, seen, others);
    }
}

}  // namespace

QStringList removeCutShortWrites(const QString& folder) {
    QSet<QString> seen;
    QStringList others;
    removeCutShortWritesIn(folder, QFileInfo(folder).canonicalFilePath(), seen, others);
    return others;
}

void removeCutShortWritesHere(const QString& folder) {
    removeLeftIn(folder, true);
}

void makeFolder(const QString& path) {
    QStringList made;
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
        made.prepend(folder);
        const QString above = QFileInfo(folder).path();
        if (above == folder) break;
        folder = above;
    }
    const bool madeAll = QDir().mkpath(path);
    for (const QString& folder : made) {
        if (isInHeldDatabase(folder)) giveFolderAccess(folder);
    }
    if (!madeAll) {
        throw Failure("Папку " + QDir::toNativeSeparators(path) +
                      " не удалось создать. Проверьте путь и права доступа.");
    }
}

}  // namespace ezu
