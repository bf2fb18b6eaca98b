#include "platform/files/journal.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/files/file_failures.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"

namespace ezu {
namespace {

constexpr auto journalFormat = QDataStream::Qt_6_0;

/// How to bring one file back.
struct Undo {
    /// `RemoveMarked` removes a file that was made where a link leads out of the folder, and only while the mark that
    /// the commit left beside it before making it stands: the way back through a link never touches a file that the
    /// commit did not make or put aside.
    enum class Step : quint8 { RemoveFile, RestoreFile, RestoreBytes, RemoveMarked };

    QString path;
    Step step = Step::RemoveFile;
    qint64 size = 0;
    std::vector<Patch> patches;
};

constexpr QLatin1StringView asideEnding(".undo");

QString asidePath(const QString& path) {
    return path + asideEnding;
}

/// The folder's own place, its links resolved.
QString resolvedFolder(const QString& journal) {
    return QFileInfo(QFileInfo(journal).absolutePath()).canonicalFilePath();
}

/// Whether a file of the folder is in fact elsewhere, where a link in the folder leads: a folder kept on another disk,
/// or shared between installations.
bool isReachedThroughLink(const QString& journal, const QString& path) {
    const QString folder = resolvedFolder(journal);
    QFileInfo existing(path);
    while (!existing.exists() && !existing.isSymbolicLink() && existing.filePath() != existing.path()) {
        existing.setFile(existing.path());
    }
    const QString resolved = existing.canonicalFilePath();
    return folder.isEmpty() || !(resolved == folder || liesWithin(resolved, folder));
}

/// Whether the file has another name than this one, a hard link that may be outside the folder: a change made to it
/// in place would reach that name too.
bool hasOtherNames(const QString& path) {
    return QFileInfo(path).isFile() && linkCount(path) > 1;
}

/// Opens a file to be changed in place: only the plain file of that name and no other, not a link, a pipe or a name
/// of a file that has others, which another user may have put in its place since it was checked.
bool openInPlace(QFile& file, QIODevice::OpenMode mode) {
    if (openPlainFile(file, mode | QIODevice::ExistingOnly, LinkInPlace::Refused) != Entry::File) return false;
    if (linkCount(file) == 1) return true;
    file.close();
    return false;
}

void patchFile(const QString& path, const std::vector<Patch>& patches, std::optional<qint64> cutTo = {}) {
    QFile file(path);
    bool written = openInPlace(file, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (cutTo) written = written && file.resize(*cutTo);
    for (const Patch& patch : patches) {
        written = written && file.seek(patch.offset) && file.write(patch.bytes) == patch.bytes.size();
    }
    if (!written || !syncFile(file)) throw writeFailure(path);
}

Undo prepareReplacing(const QString& path, bool throughLink) {
    // One that an earlier kill left behind must not be taken for this commit's.
    removeFile(asidePath(path));
    // What the commit could not replace is named before it writes anything.
    requireNoObstacle(path);
    const QFileInfo file(path);
    if (!file.exists()) return {path, throughLink ? Undo::Step::RemoveMarked : Undo::Step::RemoveFile};
    if (!file.isFile() || !file.isWritable()) throw writeFailure(path);
    return {path, Undo::Step::RestoreFile};
}

Failure changedElsewhere(const QString& path) {
    return fileFailure(path, "изменен другой программой. Запустите программу заново.");
}

void applyPatches(QByteArray& content, const std::vector<Patch>& patches) {
    for (const Patch& patch : patches) {
        if (patch.offset + patch.bytes.size() > content.size()) content.resize(patch.offset + patch.bytes.size(), '\0');
        content.replace(patch.offset, patch.bytes.size(), patch.bytes);
    }
}

/// A file reached through a link, or with another name, is replaced whole, so that its way back is the old file put
/// aside beside it and nothing elsewhere is written.
FileChange asWholeFile(const FileChange& change) {
    QByteArray content = readFile(change.path);
    if (content.size() != change.knownSize) throw changedElsewhere(change.path);
    applyPatches(content, change.patches);
    return {.path = change.path, .content = std::move(content)};
}

Undo preparePatching(const FileChange& change) {
    QFile file(change.path);
    if (!openInPlace(file, QIODevice::ReadWrite)) throw writeFailure(change.path);
    if (file.size() != change.knownSize) throw changedElsewhere(change.path);
    Undo undo{change.path, Undo::Step::RestoreBytes, file.size()};
    for (const Patch& patch : change.patches) {
        const qint64 overwritten = qMin<qint64>(patch.bytes.size(), undo.size - patch.offset);
        undo.patches.push_back({patch.offset, file.seek(patch.offset) ? file.read(overwritten) : QByteArray()});
        if (undo.patches.back().bytes.size() != overwritten) throw writeFailure(change.path);
    }
    return undo;
}

/// Puts a file aside under its `.undo` name. Its new name is on the disk once its folder is synced.
void putAside(const QString& path) {
    if (const std::error_code error = renameEntry(path, asidePath(path))) {
        throw fileFailure(
            path, "не удалось переименовать в " + QDir::toNativeSeparators(asidePath(path)) + ": " + causeOf(error));
    }
}

/// The changes that a commit makes to the names in a few folders at a time, so that each folder's names go to the disk
/// in one step rather than one at each name: first what puts the old files aside and marks the new, then the files
/// that take their places.
class Changing {
public:
    /// A change's first step: the old file aside, or the mark of a new file beside it, or its patches made. A new
    /// content is filled meanwhile, and waits for `placeAll`.
    void begin(const FileChange& change, const Undo& undo) {
        // Patches change no name.
        if (!change.content && !change.removes) return patchFile(change.path, change.patches);
        const QString folder = QFileInfo(change.path).path();
        if (!folders_.contains(folder)) folders_ << folder;
        if (change.removes) return putAside(change.path);
        if (undo.step == Undo::Step::RemoveMarked) FilledFile(asidePath(change.path), {}).place();
        const QStringList copied = change.copyOf.isEmpty() ? QStringList() : QStringList{change.copyOf};
        if (!fileExists(change.path)) {
            filled_.emplace_back(change.path, *change.content, FileAccess{.bytesOf = copied});
            return;
        }
        putAside(change.path);
        // With the access of the file that it replaces, and readable by no more, from its first byte on: set on the
        // open file, so that a link put in its name's place meanwhile gets nothing.
        const QString aside = asidePath(change.path);
        filled_.emplace_back(change.path, *change.content,
                             FileAccess{.bytesOf = copied + QStringList{aside}, .accessOf = aside});
    }

    /// Once every first step's names are on the disk: the new contents take their places.
    void placeAll() {
        for (FilledFile& waiting : filled_) waiting.sync();
        syncFolders();
        for (FilledFile& file : filled_) file.place();
        filled_.clear();
        syncFolders();
        folders_.clear();
    }

    bool isFull() const { return filled_.size() >= filesAtOnce; }

private:
    /// The open files that wait are held, and the system lets a program keep only so many open.
    static constexpr size_t filesAtOnce = 64;

    void syncFolders() const {
        for (const QString& folder : folders_) syncFolderOf(QDir(folder).filePath("."));
    }

    std::vector<FilledFile> filled_;
    QStringList folders_;
};

void makeAll(const std::vector<FileChange>& changes, const std::vector<Undo>& undos) {
    Changing changing;
    for (size_t i = 0; i < changes.size(); ++i) {
        changing.begin(changes[i], undos[i]);
        if (changing.isFull()) changing.placeAll();
    }
    changing.placeAll();
}

/// Harmless for a change that was never made or is taken back already.
void takeBack(const Undo& undo) {
    switch (undo.step) {
        case Undo::Step::RemoveFile: return removeFile(undo.path);
        case Undo::Step::RemoveMarked:
            if (!fileExists(asidePath(undo.path))) return;
            removeFile(undo.path);
            return removeFile(asidePath(undo.path));
        case Undo::Step::RestoreBytes: return patchFile(undo.path, undo.patches, undo.size);
        case Undo::Step::RestoreFile:
            if (fileExists(asidePath(undo.path))) renameFile(asidePath(undo.path), undo.path);
    }
}

// Paths are kept relative to the journal, so that an installation can be moved or copied after a kill. It holds the
// old bytes of the files that are patched, and shows them to nobody whom one of those files is closed to.
void writeJournal(const QString& path, const std::vector<Undo>& undos) {
    const QDir folder = QFileInfo(path).dir();
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(journalFormat);
    QStringList bytesOf;
    for (const Undo& undo : undos) {
        stream << folder.relativeFilePath(undo.path) << undo.step << undo.size << quint32(undo.patches.size());
        for (const Patch& patch : undo.patches) stream << patch.offset << patch.bytes;
        if (!undo.patches.empty()) bytesOf << undo.path;
    }
    writeFile(path, content, bytesOf);
}

Failure damaged(const QString& journal) {
    return fileFailure(journal, "поврежден. Восстановите базу данных из резервной копии.");
}

Failure outsideFolder(const QString& journal, const QString& path) {
    return fileFailure(journal, "поврежден: в нем назван файл вне папки базы данных (" +
                                    QDir::toNativeSeparators(path) +
                                    "). Ничего не изменено. Восстановите базу данных из резервной копии.");
}

Failure sharedWithOthers(const QString& journal, const QString& path) {
    return fileFailure(journal, "поврежден: в нем велено изменить на месте файл " + QDir::toNativeSeparators(path) +
                                    ", у которого есть и другие имена (жесткие ссылки), возможно вне папки базы "
                                    "данных. Ничего не изменено. Восстановите базу данных из резервной копии.");
}

/// Whether a path below a folder names what Windows takes for a device (`CON`, `nul.dbf`, `COM1`) or for a stream of
/// a file (`med14_s.dbf:stream`) rather than a file there. A drive's name before it is no stream.
bool namesDeviceOrStream(const QString& below) {
    static const QRegularExpression device("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³]|CONIN\\$|CONOUT\\$)$",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drive("^[A-Za-z]:");
    const QString path = QString(below).replace('\\', '/').remove(drive);
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
        // Windows reads a device's name before any extension, and drops the blanks and dots that end a name.
        QString stem = name.section('.', 0, 0);
        while (stem.endsWith(' ')) stem.chop(1);
        if (name.contains(':') || device.match(stem).hasMatch()) return true;
    }
    return false;
}

bool isInFolder(const QString& journal, const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(journal).absolutePath());
    return liesWithin(path, folder) && !namesDeviceOrStream(QDir(folder).relativeFilePath(path));
}

Failure namesNoFile(const QString& journal, const QString& named) {
    return fileFailure(journal, "поврежден: в нем назван не файл папки базы данных, а устройство или поток файла (" +
                                    QDir::toNativeSeparators(named) +
                                    "). Ничего не изменено. Восстановите базу данных из резервной копии.");
}

/// Whether the path is one of the program's own files beside the journal (`ezu.lock`, `ezu.installation`, the
/// journal itself), which hold no table of the database: a change to the lock would let a second program in.
bool isProgramsOwn(const QString& journal, const QString& path) {
    const QFileInfo file(path);
    // Also through a folder below that leads back to this one.
    return file.fileName().startsWith("ezu.", Qt::CaseInsensitive) &&
           isSameFile(file.absolutePath(), QFileInfo(journal).absolutePath());
}

Failure namesProgramsOwn(const QString& journal, const QString& path) {
    return fileFailure(journal, "поврежден: в нем назван не файл базы данных, а служебный файл программы (" +
                                    QDir::toNativeSeparators(path) +
                                    "). Ничего не изменено. Восстановите базу данных из резервной копии.");
}

Failure namesNoTable(const QString& journal, const QString& path) {
    return fileFailure(journal, "поврежден: в нем назван файл, не являющийся ни таблицей, ни архивом базы данных (" +
                                    QDir::toNativeSeparators(path) +
                                    "). Ничего не изменено. Восстановите базу данных из резервной копии.");
}

/// The journal's folder holds every file that it names, and a journal that names another is not followed.
QString pathInFolder(const QString& journal, const QString& named) {
    if (namesDeviceOrStream(named)) throw namesNoFile(journal, named);
    const QString folder = QDir::cleanPath(QFileInfo(journal).absolutePath());
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(named));
    if (!isInFolder(journal, path)) throw outsideFolder(journal, path);
    if (isProgramsOwn(journal, path)) throw namesProgramsOwn(journal, path);
    if (!isJournaledKind(path)) throw namesNoTable(journal, path);
    return path;
}

/// All of it, before anything is taken back.
std::vector<Undo> readJournal(const QString& path) {
    QDataStream stream(readFile(path));
    stream.setVersion(journalFormat);
    std::vector<Undo> undos;
    while (!stream.atEnd()) {
        Undo& undo = undos.emplace_back();
        quint32 patchCount = 0;
        stream >> undo.path >> undo.step >> undo.size >> patchCount;
        if (undo.step > Undo::Step::RemoveMarked) stream.setStatus(QDataStream::ReadCorruptData);
        if (stream.status() == QDataStream::Ok) undo.path = pathInFolder(path, undo.path);
        while (undo.patches.size() < patchCount && stream.status() == QDataStream::Ok) {
            Patch& patch = undo.patches.emplace_back();
            stream >> patch.offset >> patch.bytes;
        }
        if (stream.status() != QDataStream::Ok) throw damaged(path);
    }
    return undos;
}

/// Before anything is written: a file that the journal could not name, or could not take back.
void checkChangeable(const QString& journal, const QString& path) {
    if (!isInFolder(journal, path)) {
        throw fileFailure(path, "лежит вне папки базы данных " +
                                    QDir::toNativeSeparators(QFileInfo(journal).absolutePath()) +
                                    " и не может быть изменен вместе с ней. Ничего не изменено.");
    }
    if (isProgramsOwn(journal, path)) {
        throw fileFailure(path, "служебный файл программы, а не файл базы данных. Ничего не изменено.");
    }
    // Else the next start would find the journal damaged.
    if (!isJournaledKind(path)) {
        throw fileFailure(
            path,
            "не является ни таблицей, ни архивом и не может быть изменен вместе с базой данных. Ничего не изменено.");
    }
    if (QFileInfo(path).isSymbolicLink()) {
        throw fileFailure(path,
                          "является ссылкой на другой файл, а его изменения через ссылку не могут быть взяты "
                          "назад. Поставьте на ее место сам файл (ссылка на папку допустима). Ничего не изменено.");
    }
}

/// Whether the way back is one that this program's commit can have written, checked before anything is taken back:
/// it restores a file no larger than the file is now, which a commit only ever grows, and it goes through a link
/// or to a file with other names only to what the commit put aside or marked there.
void checkWayBack(const QString& journal, const std::vector<Undo>& undos) {
    for (const Undo& undo : undos) {
        if (undo.step == Undo::Step::RestoreBytes) {
            const QFileInfo file(undo.path);
            if (!file.isFile() || undo.size < 0 || undo.size > file.size()) throw damaged(journal);
            for (const Patch& patch : undo.patches) {
                // Compared so that no sum of a crafted offset can wrap round.
                if (patch.offset < 0 || patch.bytes.size() > undo.size - patch.offset) throw damaged(journal);
            }
        }
        const bool leavesEvidence = undo.step == Undo::Step::RestoreFile || undo.step == Undo::Step::RemoveMarked;
        if (leavesEvidence) continue;
        if (isReachedThroughLink(journal, undo.path) || QFileInfo(undo.path).isSymbolicLink()) {
            throw outsideFolder(journal, undo.path);
        }
        if (hasOtherNames(undo.path)) throw sharedWithOthers(journal, undo.path);
    }
}

QString committedPath(const QString& journal) {
    return journal + ".done";
}

void removeJournal(const QString& path) {
    if (path.isEmpty()) return;
    removeFile(path);
    syncFolderOf(path);
}

/// The journal keeps its name until every change is made; its renaming is the moment at which they count.
void markCommitted(const QString& path) {
    if (!path.isEmpty()) renameFile(path, committedPath(path));
}

/// Once the changes count, the files they replaced are of no use. Should one of them stay, so does the renamed
/// journal, for the next commit or the next start.
void forgetReplaced(const QStringList& asides, const QString& journal) {
    bool forgotten = true;
    for (const QString& aside : asides) {
        if (QFile::exists(aside)) forgotten = QFile::remove(aside) && forgotten;
    }
    if (forgotten && !journal.isEmpty()) QFile::remove(committedPath(journal));
}

QStringList asidesOf(const std::vector<Undo>& undos) {
    QStringList asides;
    for (const Undo& undo : undos) {
        if (undo.step == Undo::Step::RestoreFile || undo.step == Undo::Step::RemoveMarked) {
            asides << asidePath(undo.path);
        }
    }
    return asides;
}

/// What the finished commit put aside: the files that its renamed journal names, so that a file of the user's that
/// merely ends the same way stays. The renaming alone says that the changes count, so a renamed journal that a fault
/// left damaged still does; what it put aside is then unknown and stays, since any file may be the user's.
QStringList committedAsides(const QString& journal) {
    try {
        return asidesOf(readJournal(committedPath(journal)));
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

// Nothing else in the folder is the journal's to take back, the program's logs least of all: a crafted journal would
// erase them.
bool isJournaledKind(const QString& path) {
    const QString ending = QFileInfo(path).suffix();
    return ending.compare("dbf", Qt::CaseInsensitive) == 0 || ending.compare("zip", Qt::CaseInsensitive) == 0;
}

void Journal::apply(const std::vector<FileChange>& requested) const {
    recover();
    std::vector<FileChange> changes;
    std::vector<Undo> undos;
    for (const FileChange& change : requested) {
        const bool throughLink = !path_.isEmpty() && isReachedThroughLink(path_, change.path);
        if (!path_.isEmpty()) checkChangeable(path_, change.path);
        const bool wholeOnly = throughLink || (!path_.isEmpty() && hasOtherNames(change.path));
        changes.push_back(wholeOnly && !change.content && !change.removes ? asWholeFile(change) : change);
        const FileChange& made = changes.back();
        undos.push_back(made.content || made.removes ? prepareReplacing(made.path, throughLink)
                                                     : preparePatching(made));
    }
    if (!path_.isEmpty()) writeJournal(path_, undos);
    try {
        makeAll(changes, undos);
        markCommitted(path_);
    } catch (...) {
        // Should this fail too, the journal stays for the next commit or the next start.
        for (const Undo& undo : undos) takeBack(undo);
        removeJournal(path_);
        throw;
    }
    forgetReplaced(asidesOf(undos), path_);
}

void Journal::recover() const {
    if (path_.isEmpty()) return;
    // A commit writes its journal as a plain file of its own: a link, a pipe or a device in its place is none, and
    // reading it would follow the link into another file, or never end.
    if (const QFileInfo entry(path_); entry.isSymbolicLink() || (entry.exists() && !entry.isFile() && !entry.isDir())) {
        removeFile(path_);
    }
    if (QFileInfo(path_).isDir()) {
        throw fileFailure(path_, "не удалось записать: " + causeOf(std::make_error_code(std::errc::is_a_directory)));
    }
    if (fileExists(path_)) {
        const std::vector<Undo> undos = readJournal(path_);
        checkWayBack(path_, undos);
        for (const Undo& undo : undos) takeBack(undo);
        removeJournal(path_);
    }
    // Only now: until the cut-short commit is taken back, the files that it put aside are needed.
    if (fileExists(committedPath(path_))) forgetReplaced(committedAsides(path_), path_);
}

}  // namespace ezu
