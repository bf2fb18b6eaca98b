#include "platform/files/journal.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/files/file_failures.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"

namespace ezu {
namespace {

constexpr auto journalFormat = QDataStream::Qt_6_0;

/// How to bring one file back.
struct Undo {
    enum class Step : quint8 { RemoveFile, RestoreFile, RestoreBytes };

    QString path;
    Step step = Step::RemoveFile;
    qint64 size = 0;
    std::vector<Patch> patches;
};

constexpr QLatin1StringView asideEnding(".undo");

QString asidePath(const QString& path) {
    return path + asideEnding;
}

void patchFile(const QString& path, const std::vector<Patch>& patches, std::optional<qint64> cutTo = {}) {
    QFile file(path);
    bool written = file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
    if (cutTo) written = written && file.resize(*cutTo);
    for (const Patch& patch : patches) {
        written = written && file.seek(patch.offset) && file.write(patch.bytes) == patch.bytes.size();
    }
    if (!written || !syncFile(file)) throw writeFailure(path);
}

Undo prepareReplacing(const QString& path) {
    // One that an earlier kill left behind must not be taken for this commit's.
    removeFile(asidePath(path));
    const QFileInfo file(path);
    if (!file.exists()) return {path, Undo::Step::RemoveFile};
    if (!file.isFile() || !file.isWritable()) throw writeFailure(path);
    return {path, Undo::Step::RestoreFile};
}

Undo preparePatching(const FileChange& change) {
    QFile file(change.path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) throw writeFailure(change.path);
    if (file.size() != change.knownSize) {
        throw fileFailure(change.path, "изменен другой программой. Запустите программу заново.");
    }
    Undo undo{change.path, Undo::Step::RestoreBytes, file.size()};
    for (const Patch& patch : change.patches) {
        const qint64 overwritten = qMin<qint64>(patch.bytes.size(), undo.size - patch.offset);
        undo.patches.push_back({patch.offset, file.seek(patch.offset) ? file.read(overwritten) : QByteArray()});
        if (undo.patches.back().bytes.size() != overwritten) throw writeFailure(change.path);
    }
    return undo;
}

void make(const FileChange& change) {
    // A removed file waits aside as a replaced one does.
    if (change.removes) return renameFile(change.path, asidePath(change.path));
    if (!change.content) return patchFile(change.path, change.patches);
    if (!fileExists(change.path)) return writeFile(change.path, *change.content);
    renameFile(change.path, asidePath(change.path));
    writeFile(change.path, *change.content);
    QFile::setPermissions(change.path, QFile::permissions(asidePath(change.path)));
}

/// Harmless for a change that was never made or is taken back already.
void takeBack(const Undo& undo) {
    switch (undo.step) {
        case Undo::Step::RemoveFile: return removeFile(undo.path);
        case Undo::Step::RestoreBytes: return patchFile(undo.path, undo.patches, undo.size);
        case Undo::Step::RestoreFile:
            if (fileExists(asidePath(undo.path))) renameFile(asidePath(undo.path), undo.path);
    }
}

// Paths are kept relative to the journal, so that an installation can be moved or copied after a kill.
void writeJournal(const QString& path, const std::vector<Undo>& undos) {
    const QDir folder = QFileInfo(path).dir();
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(journalFormat);
    for (const Undo& undo : undos) {
        stream << folder.relativeFilePath(undo.path) << undo.step << undo.size << quint32(undo.patches.size());
        for (const Patch& patch : undo.patches) stream << patch.offset << patch.bytes;
    }
    writeFile(path, content);
}

/// The journal's folder holds every file that it names, and a journal that names another is not followed.
QString pathInFolder(const QString& journal, const QString& named) {
    const QString folder = QDir::cleanPath(QFileInfo(journal).absolutePath());
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(named));
    if (!path.startsWith(folder + '/')) {
        throw fileFailure(journal, "поврежден: в нем назван файл вне папки базы данных (" +
                                       QDir::toNativeSeparators(path) +
                                       "). Ничего не изменено. Восстановите базу данных из резервной копии.");
    }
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
        if (undo.step > Undo::Step::RestoreBytes) stream.setStatus(QDataStream::ReadCorruptData);
        if (stream.status() == QDataStream::Ok) undo.path = pathInFolder(path, undo.path);
        while (undo.patches.size() < patchCount && stream.status() == QDataStream::Ok) {
            Patch& patch = undo.patches.emplace_back();
            stream >> patch.offset >> patch.bytes;
        }
        if (stream.status() != QDataStream::Ok) {
            throw fileFailure(path, "поврежден. Восстановите базу данных из резервной копии.");
        }
    }
    return undos;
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
        if (undo.step == Undo::Step::RestoreFile) asides << asidePath(undo.path);
    }
    return asides;
}

/// The files put aside in the journal's folder and below, each beside the file that replaced it. There is one journal
/// at a time, so once it is taken back or counts, every one of them is left over.
QStringList leftAsides(const QString& journal) {
    QStringList asides;
    for (QDirIterator found(QFileInfo(journal).path(), {"*" + asideEnding}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
         found.hasNext();) {
        const QString aside = found.next();
        if (fileExists(aside.chopped(asideEnding.size()))) asides << aside;
    }
    return asides;
}

/// What the finished commit put aside: the files that its renamed journal names, so that a file of the user's that
/// merely ends the same way stays. The renaming alone says that the changes count, so a renamed journal that a fault
/// left empty or damaged still does, and then the folder shows what was put aside.
QStringList committedAsides(const QString& journal) {
    try {
        const std::vector<Undo> undos = readJournal(committedPath(journal));
        if (!undos.empty()) return asidesOf(undos);
    } catch (const Failure&) {
    }
    return leftAsides(journal);
}

}  // namespace

void Journal::apply(const std::vector<FileChange>& changes) const {
    recover();
    std::vector<Undo> undos;
    for (const FileChange& change : changes) {
        undos.push_back(change.content || change.removes ? prepareReplacing(change.path) : preparePatching(change));
    }
    if (!path_.isEmpty()) writeJournal(path_, undos);
    try {
        for (const FileChange& change : changes) make(change);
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
    if (fileExists(path_)) {
        for (const Undo& undo : readJournal(path_)) takeBack(undo);
        removeJournal(path_);
    }
    // Only now: until the cut-short commit is taken back, the files that it put aside are needed.
    if (fileExists(committedPath(path_))) forgetReplaced(committedAsides(path_), path_);
}

}  // namespace ezu
