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

/// The database that the program holds, while it holds one, and the marks by which earlier versions named what this
/// installation's writes there left: by its identity, and before that by the machine's name and the database's path.
struct Writer {
    QString database;
    QString earlierMark;
    QString formerMark;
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

/// The ending of the file that a write fills before it takes the place of the file it writes:
/// `NAME.NUMBER.ezu-unfinished`, the number of 7 digits in base 36. Its writer holds it (`WriteFolder::hold`) from its
/// making to its renaming, so whoever finds one that nobody holds may remove it: a kill cut that write short.
constexpr QLatin1StringView unfinishedEnding(".ezu-unfinished");
constexpr int numberDigits = 7;
/// An earlier version held none, and marked its writes by their installation instead:
/// `NAME.NUMBER.MARK.ezu-unfinished`, the mark of 12 hexadecimal digits; an older one `NAME.NUMBER.ezu-partial`.
constexpr QLatin1StringView unmarkedEnding(".ezu-partial");

/// A new file beside `name` in the folder, held, whose name no other write takes meanwhile, made with the permissions
/// that a new file gets there; its name, or empty with the system's error when none can be made.
QString openPartial(const WriteFolder& folder, QFile& file, const QString& name, std::error_code& error) {
    // Another name is tried where one exists already, or where a start took the new file away to remove it before
    // it was held: a bound, should the disk keep doing so.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString number =
            QString::number(QRandomGenerator::global()->generate(), 36).rightJustified(numberDigits, '0');
        const QString partial = name + '.' + number + unfinishedEnding;
        error = folder.openNew(file, partial);
        if (!error) {
            if (folder.hold(file, partial)) return partial;
            file.close();
        } else if (error != std::errc::file_exists) {
            return {};
        }
    }
    return {};
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

/// What stands in a file's place that the program neither writes through nor replaces, and what to do; empty for a
/// plain file or none.
QString inPlaceOfFile(Entry standing) {
    switch (standing) {
        case Entry::Link: return "на месте файла ссылка, которая может вести в чужой файл. Удалите ее и повторите.";
        case Entry::Folder: return "на месте файла папка. Удалите или переименуйте ее и повторите.";
        case Entry::Special:
            return "на месте файла канал, сокет или устройство. Удалите или переименуйте его и повторите.";
        default: return {};
    }
}

/// Why the plain file `name` that stands in the folder is not the user's to replace; empty where it is.
QString closedToWriting(const WriteFolder& folder, const QString& name) {
    if (folder.mayWrite(name)) return {};
    const QString owner = ownerOf(QDir(folder.path()).filePath(name));
    return "файл защищен от записи или закрыт для вас" +
           (owner.isEmpty() ? QString() : " (его владелец — " + owner + ")") +
           ". Снимите защиту или попросите владельца открыть его вам и повторите.";
}

/// What a refusal calls what was to be made: a file, or a folder.
enum class Made { File, Folder };

/// Why the link of another user's at `link` is not followed; `where` says where it stands, as "на пути к нему".
QString untrustedLink(const QString& link, const QString& where) {
    return "папка " + native(link) + (where.isEmpty() ? "" : " " + where) +
           " — ссылка другого пользователя, которая может вести в чужую папку. Программа следует только ссылкам, "
           "которые поставили вы, администратор или владелец папки, где стоит ссылка. Поставьте на ее место папку "
           "или попросите владельца поставить ссылку и повторите.";
}

/// What kept the folder from being reached on the way to the `made` one, and what to do.
QString onTheWay(const WriteFolder& folder, Made made = Made::File) {
    const QString toIt = made == Made::File ? "на пути к нему" : "на пути к ней";
    switch (folder.reached()) {
        case Entry::Folder: return {};
        case Entry::Link: return untrustedLink(folder.obstacle(), toIt);
        case Entry::File:
        case Entry::Special: return toIt + " " + native(folder.obstacle()) + " не папка, а файл. Проверьте путь.";
        case Entry::Absent: return "папка " + native(folder.obstacle()) + " не существует. Проверьте путь.";
        default: return causeOf(folder.cause());
    }
}

/// The failure of a file that could not be made in its folder.
Failure madeNone(const QString& path, const WriteFolder& folder, const std::error_code& error) {
    using enum std::errc;
    if (error == permission_denied || error == operation_not_permitted) {
        return Failure("Не удалось записать в папку " + native(folder.path()) +
                       ": нет права создавать в ней файлы. Проверьте права доступа к папке и повторите.");
    }
    if (error == read_only_file_system) {
        return Failure("Не удалось записать в папку " + native(folder.path()) + ": диск защищен от записи.");
    }
    if (error == no_space_on_device || error == is_a_directory) {
        return fileFailure(path, "не удалось записать: " + causeOf(error));
    }
    return writeFailure(path);
}

/// The access of the file that the partial one replaces, or of `access.accessOf`, else of a new file in its folder; and
/// no reader of its bytes whom their files are closed to. Set on the open file, never through a name.
bool settleAccess(const WriteFolder& folder, QFile& partial, const QString& made, const QString& path, Entry replaced,
                  const FileAccess& access) {
    bool settled = true;
    if (!access.accessOf.isEmpty()) {
        settled = folder.takeAccessOf(partial, made, QFileInfo(access.accessOf).fileName());
    } else if (replaced == Entry::File) {
        settled = folder.takeAccessOf(partial, made, QFileInfo(path).fileName());
    } else if (isInHeldDatabase(path)) {
        folder.giveFolderAccess(partial);
    }
    if (access.ownerOnly) settled = settled && folder.makeOwnerOnly(partial, made);
    return narrowReadingTo(partial, QDir(folder.path()).filePath(made), access.bytesOf) && settled;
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

FilledFile::FilledFile(const QString& path, const QByteArray& content, const FileAccess& access)
    : path_(path), content_(content) {
    fill(access);
}

FilledFile::FilledFile(FilledFile&&) noexcept = default;

FilledFile::~FilledFile() {
    if (file_) folder_->removeHeld(*file_, partial_);
}

void FilledFile::fill(const FileAccess& access) {
    const QFileInfo file(path_);
    folder_ = std::make_unique<WriteFolder>(file.absolutePath());
    if (const QString trouble = onTheWay(*folder_); !trouble.isEmpty()) {
        throw fileFailure(path_, "не удалось записать: " + trouble);
    }
    const Entry replaced = folder_->entryOf(file.fileName());
    const QString trouble =
        replaced == Entry::File ? closedToWriting(*folder_, file.fileName()) : inPlaceOfFile(replaced);
    if (!trouble.isEmpty()) throw fileFailure(path_, "не удалось записать: " + trouble);
    file_ = std::make_unique<QFile>();
    std::error_code error;
    partial_ = openPartial(*folder_, *file_, file.fileName(), error);
    if (partial_.isEmpty()) {
        file_.reset();
        throw madeNone(path_, *folder_, error);
    }
    // Before its first byte: a kill may leave it behind.
    const bool written = settleAccess(*folder_, *file_, partial_, path_, replaced, access) &&
                         file_->write(content_) == content_.size() && startSyncing(*file_);
    synced_ = false;
    if (written) return;
    folder_->removeHeld(*file_, partial_);
    file_.reset();
    throw writeFailure(path_);
}

void FilledFile::sync() {
    if (synced_) return;
    if (!syncFile(*file_)) throw writeFailure(path_);
    synced_ = true;
}

void FilledFile::place() {
    sync();
    // Held until it has its name: no start can remove it meanwhile. Where it gets none, it goes as this goes. Whatever
    // took the name meanwhile is replaced itself, never followed; a folder cannot be.
    if (const std::error_code error = folder_->placeHeld(*file_, partial_, QFileInfo(path_).fileName())) {
        if (error == std::errc::is_a_directory || folder_->entryOf(QFileInfo(path_).fileName()) == Entry::Folder) {
            throw fileFailure(path_, "не удалось записать: " + inPlaceOfFile(Entry::Folder));
        }
        throw writeFailure(path_);
    }
    file_.reset();
}

QString obstacleAt(const QString& path) {
    const QFileInfo file(path);
    const WriteFolder folder(file.absolutePath());
    if (folder.reached() == Entry::Absent) return {};
    if (const QString trouble = onTheWay(folder); !trouble.isEmpty()) return trouble;
    const Entry standing = folder.entryOf(file.fileName());
    return standing == Entry::File ? closedToWriting(folder, file.fileName()) : inPlaceOfFile(standing);
}

void requireNoObstacle(const QString& path, const QString& doing) {
    if (const QString trouble = obstacleAt(path); !trouble.isEmpty()) {
        throw fileFailure(path, "не удалось " + doing + ": " + trouble);
    }
}

void writeFile(const QString& path, const QByteArray& content, const QStringList& bytesOf) {
    FilledFile filled(path, content, {.bytesOf = bytesOf});
    filled.place();
    syncFolderOf(filled.target());
}

void writeOwnersFile(const QString& path, const QByteArray& content) {
    FilledFile filled(path, content, {.ownerOnly = true});
    filled.place();
    syncFolderOf(filled.target());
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

/// The identity that an earlier version made at random at the installation's first start and kept in its database
/// folder; empty where there is none. Only read: a link in its place is not this folder's, and is left.
QString earlierIdentityOf(const QString& database) {
    const QString path = pathIn(database, installationIdentityFile);
    constexpr qint64 largestIdentity = 1024;
    const QFileInfo kept(path);
    if (kept.isSymbolicLink() || !kept.isFile() || kept.size() > largestIdentity) return {};
    try {
        const QUuid read = QUuid::fromString(QString::fromLatin1(readFile(path, largestIdentity).trimmed()));
        return read.isNull() ? QString() : read.toString(QUuid::WithoutBraces);
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

void holdWritesOf(const QString& database) {
    if (database.isEmpty()) return setWriter({});
    const QString identity = earlierIdentityOf(database);
    setWriter({database, identity.isEmpty() ? QString() : markOf(identity),
               markOf(QSysInfo::machineHostName() + '\n' + comparableSpelling(database))});
}

namespace {

/// Which leftovers a removal in a folder takes besides those that nobody holds.
enum class Earlier {
    /// None of an earlier version's: a folder of the user's.
    None,
    /// Those that an earlier version of this installation marked: below the database folder, which a link may share
    /// with another installation.
    Ours,
    /// Those of any mark or none: a folder that only this installation writes.
    All,
};

/// Removes in `folder` what cut-short writes left, as `earlier` says. Gives the paths of those of an earlier version of
/// other marks that stay: another installation's writes, maybe under way, or an earlier version's under the machine's
/// former name.
QStringList removeLeftIn(const QString& folder, Earlier earlier) {
    // As `openPartial` names them: the name of the file, a number and the ending; an earlier version put a mark before
    // the ending, which no number is as long as.
    static const QString ending = QRegularExpression::escape(QString(unfinishedEnding));
    static const QRegularExpression held("^.+\\.[0-9a-z]{" + QString::number(numberDigits) + "}" + ending + '$');
    static const QRegularExpression marked("^.+\\.[0-9a-z]+\\.([0-9a-f]{12})" + ending + '$');
    static const QRegularExpression unmarked("^.+\\.[0-9a-z]+" + QRegularExpression::escape(QString(unmarkedEnding)) +
                                             '$');
    const Writer writer = currentWriter();
    const QDir here(folder);
    QStringList others;
    for (const QString& name : here.entryList({"*" + unfinishedEnding}, QDir::Files | QDir::Hidden)) {
        if (held.match(name).hasMatch()) {
            removeUnheld(here.filePath(name));
            continue;
        }
        const QRegularExpressionMatch match = marked.match(name);
        if (earlier == Earlier::None || !match.hasMatch()) continue;
        const QString mark = match.captured(1);
        const bool ours = earlier == Earlier::All || (!writer.earlierMark.isEmpty() && mark == writer.earlierMark) ||
                          (!writer.formerMark.isEmpty() && mark == writer.formerMark);
        if (ours) {
            QFile::remove(here.filePath(name));
        } else {
            others << here.filePath(name);
        }
    }
    if (earlier != Earlier::All) return others;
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
    // them: what an earlier version of it left there unmarked may be its write under way.
    others << removeLeftIn(folder, real == database ? Earlier::All : Earlier::Ours);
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
    removeLeftIn(folder, Earlier::All);
}

void removeAbandonedWritesIn(const QString& folder) {
    removeLeftIn(folder, Earlier::None);
}

namespace {

/// Why no folder can be made at `folder` in the folder `above`, where `standing` stands in its place and is not a
/// folder that can be reached.
QString inPlaceOfFolder(const WriteFolder& above, const QString& folder, Entry standing) {
    const WriteFolder reached(folder);
    switch (standing) {
        case Entry::Link:
            switch (reached.reached()) {
                // The folder itself, or one on the way that it leads through.
                case Entry::Link:
                    return untrustedLink(
                        reached.obstacle(),
                        QDir::cleanPath(reached.obstacle()) == QDir::cleanPath(folder) ? QString() : "на пути к ней");
                case Entry::Absent:
                    return native(folder) + " — ссылка, которая никуда не ведет. Удалите ее и повторите.";
                case Entry::File:
                case Entry::Special:
                    return native(folder) + " — ссылка не на папку, а на файл. Удалите ее и повторите.";
                default: return causeOf(reached.cause());
            }
        case Entry::File: return native(folder) + " не папка, а файл. Удалите или переименуйте его и повторите.";
        case Entry::Special:
            return native(folder) +
                   " не папка, а канал, сокет или устройство. Удалите или переименуйте его и повторите.";
        // The folder above lets nobody look into it but those it is open to.
        case Entry::Closed:
            if (reached.cause() != std::errc::permission_denied) return causeOf(reached.cause());
            return "нет доступа к папке " + native(above.path()) +
                   ". Проверьте права доступа к ней или попросите владельца открыть ее вам и повторите.";
        default: return causeOf(reached.cause());
    }
}

}  // namespace

void makeFolder(const QString& path) {
    QStringList folders;
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath());;) {
        folders.prepend(folder);
        const QString above = QFileInfo(folder).path();
        if (above == folder) break;
        folder = above;
    }
    const auto refused = [&](const QString& trouble) {
        return Failure("Папку " + native(path) + " не удалось создать: " + trouble);
    };
    // Each folder of the path made in the one above it as it is reached, so that none is made where a link leads.
    for (const QString& folder : folders) {
        if (WriteFolder(folder).reached() == Entry::Folder) continue;
        const WriteFolder above(QFileInfo(folder).path());
        const QString name = QFileInfo(folder).fileName();
        if (above.reached() != Entry::Folder) throw refused(onTheWay(above, Made::Folder));
        if (const Entry standing = above.entryOf(name); standing != Entry::Absent) {
            throw refused(inPlaceOfFolder(above, folder, standing));
        }
        const std::error_code error = above.makeFolder(name, isInHeldDatabase(folder));
        if (error && WriteFolder(folder).reached() != Entry::Folder) throw refused(causeOf(error));
    }
}

}  // namespace ezu
