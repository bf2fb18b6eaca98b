#include "platform/table/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopedValueRollback>
#include <algorithm>
#include <map>

#include "platform/files/file_failures.h"
#include "platform/files/files.h"
#include "platform/files/journal.h"
#include "platform/files/system_calls.h"
#include "platform/table/table_data.h"

namespace ezu {
namespace {

using SharedTable = std::shared_ptr<TableData>;

/// One spelling for all paths that lead to a file, whether it exists yet or not.
QString identityOf(const QString& path) {
    const QFileInfo file(path);
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = file.dir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

qint64 sizeAfter(const FileChange& change) {
    if (change.content) return change.content->size();
    qint64 size = change.knownSize;
    for (const Patch& patch : change.patches) size = std::max<qint64>(size, patch.offset + patch.bytes.size());
    return size;
}

/// Whether the change writes a whole file that holds those very bytes already, as many tables are left by a
/// calculation run again over the same figures: a write of it would change nothing.
bool holdsAlready(const FileChange& change) {
    const QFileInfo file(change.path);
    if (!change.content || !file.isFile() || file.size() != change.content->size()) return false;
    try {
        return readFile(change.path) == *change.content;
    } catch (const Failure&) {
        return false;
    }
}

void load(TableData& table, const std::function<CodePage(const QString&)>& askCodePage) {
    QByteArray content = readFile(table.path());
    const qint64 fileSize = content.size();
    const auto unmarked = [&] { return askCodePage ? askCodePage(table.path()) : CodePage::Windows1251; };
    table.replace(DbfFile(table.path(), std::move(content), unmarked));
    table.markCommitted(fileSize);
}

/// Why the database is not taken, as its lock said: `database` is its folder, `folder` as the program was given it.
Failure refusal(FileLock::Outcome outcome, const FileLock& lock, const QDir& database, const QString& folder) {
    const QString lockPath = database.filePath("ezu.lock");
    switch (outcome) {
        case FileLock::Outcome::HeldElsewhere: break;
        case FileLock::Outcome::KeptReplaced:
            return fileFailure(lockPath,
                               "все время удаляется или заменяется другой программой, и базу данных не "
                               "удалось занять. Закройте программы, которые работают с папкой базы данных "
                               "(синхронизация, восстановление из копии), и повторите.");
        case FileLock::Outcome::CannotMake:
            if (lock.cause() == std::errc::read_only_file_system) {
                return fileFailure(lockPath, "не удалось создать: " + causeOf(lock.cause()));
            }
            return fileFailure(lockPath, "не удалось создать: нет права создавать файлы в папке " +
                                             QDir::toNativeSeparators(database.path()) +
                                             ". Проверьте права доступа к папке.");
        case FileLock::Outcome::Link:
            return fileFailure(lockPath,
                               "не удалось открыть: на месте файла ссылка, которая может вести в чужой файл. "
                               "Удалите ее и повторите.");
        case FileLock::Outcome::NotAFile:
            return fileFailure(
                lockPath,
                "не удалось открыть: на месте файла канал, сокет или устройство. Удалите или переименуйте "
                "его и повторите.");
        default:
            // Nobody need hold the database: the file is merely closed to this user, as a strict umask left it.
            if (const QString owner = ownerOf(lockPath);
                lock.cause() == std::errc::permission_denied && !owner.isEmpty()) {
                return fileFailure(lockPath, "не удалось открыть: он закрыт для всех, кроме пользователя " + owner +
                                                 ". Пусть " + owner +
                                                 " запустит программу, и она откроет файл всем, кому открыта папка "
                                                 "базы данных; или администратор даст вам право читать этот файл.");
            }
            return fileFailure(lockPath, "не удалось открыть: " + causeOf(lock.cause()));
    }
    return Failure("База данных " + QDir::toNativeSeparators(folder) +
                   " уже открыта в другом окне программы. Закройте его и повторите.");
}

/// The files that the program writes in the database folder besides the tables and the lock, which is refused.
const QStringList ownFiles = {"ezu.journal", "ezu.journal.done"};

/// Removes a link, a pipe or a device in the place of one of `ownFiles`, which the program writes as plain files only:
/// a write would follow the link into another file, a read of a pipe would never end. Says what it found.
QStringList removePlanted(const QDir& database) {
    QStringList said;
    for (const QString& name : ownFiles) {
        const QString path = database.filePath(name);
        const QFileInfo entry(path);
        const QString native = QDir::toNativeSeparators(path);
        if (entry.isDir() && !entry.isSymbolicLink() && !entry.isJunction()) {
            said << "На месте файла " + native + " оказалась папка. Удалите или переименуйте ее.";
        } else if (entry.isSymbolicLink() || entry.isJunction() || (entry.exists() && !entry.isFile())) {
            try {
                removeFile(path);
                said << "На месте файла " + native +
                            " оказалась ссылка, канал или устройство. Они удалены; выясните, кто их поставил.";
            } catch (const Failure& failure) {
                said << failure.text();
            }
        }
    }
    return said;
}

}  // namespace

struct Storage::State {
    FileLock lock;
    /// The database folder, where the journal is, its links resolved; empty before `acquire`.
    QString folder;
    /// The same folder as the program reaches it.
    QString reachedFolder;
    Journal journal;
    std::map<QString, SharedTable> tables;
    /// Files to move with the next commit, from and to.
    std::vector<std::pair<QString, QString>> moves;
    bool holdingChanges = false;
    /// What writes of other marks left below the folder, as the start found it.
    QStringList othersUnfinished;
    QStringList planted;

    /// So that their memory is freed, and the next `open` sees the file as it is then.
    void forgetUnusedTables() {
        std::erase_if(tables,
                      [](const auto& entry) { return entry.second.use_count() == 1 && !entry.second->isChanged(); });
    }

    /// Where a file is in the database folder as the program reached it: through a link in the folder (a folder
    /// kept on another disk) the file is still the folder's, and the journal names it so.
    QString placeOf(const QString& path) const {
        const QString reached = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (!reachedFolder.isEmpty() && liesWithin(reached, reachedFolder)) {
            // Counted, not cut at the folder's length: Windows finds the folder in other case or by its short name.
            QString outer = comparableSpelling(reachedFolder);
            if (outer.endsWith('/')) outer.chop(1);
            const qsizetype namesBelow = comparableSpelling(reached).count('/') - outer.count('/');
            return folder + '/' + reached.section('/', -namesBelow);
        }
        return identityOf(path);
    }

    /// The table that is open for this file, else an empty one of `schema` that has no file yet.
    SharedTable tableFor(const QString& path, const Schema& schema = {}) {
        forgetUnusedTables();
        SharedTable& table = tables[identityOf(path)];
        if (!table) {
            table = std::make_shared<TableData>(DbfFile(QFileInfo(path).fileName(), schema), path);
            table->markCommitted(std::nullopt);
        }
        return table;
    }
};

Storage::Storage() : state_(std::make_unique<State>()) {}

Storage::~Storage() {
    if (!state_->folder.isEmpty()) holdWritesOf({});
}

void Storage::acquire(const QString& folder, const QStringList& readableAs) {
    release();
    const QDir database(identityOf(folder));
    const QString lockPath = database.filePath("ezu.lock");
    FileLock lock;
    if (const FileLock::Outcome outcome = lock.take(lockPath, readableAs); outcome != FileLock::Outcome::Taken) {
        throw refusal(outcome, lock, database, folder);
    }
    // An earlier version took over the lock of a program that was killed through a second lock "ezu.lock.rmlock",
    // and a second lock that a kill left through a third, and so on; a kill in those moments left them behind. One
    // that an earlier version still holds is its own, and stays.
    for (const QString& left : database.entryList({"ezu.lock.rmlock*"}, QDir::Files | QDir::Hidden)) {
        QLockFile(database.filePath(left)).removeStaleLockFile();
    }
    state_->planted = removePlanted(database);
    holdWritesOf(database.path());
    const Journal journal(database.filePath("ezu.journal"));
    journal.recover();
    // What no program writes any more goes; the lock is ours, so no write of this database is under way.
    state_->othersUnfinished = removeCutShortWrites(database.path());
    state_->journal = journal;
    state_->folder = database.path();
    state_->reachedFolder = QDir::cleanPath(QDir(folder).absolutePath());
    state_->lock = std::move(lock);
}

QStringList Storage::othersUnfinishedWrites() const {
    return state_->othersUnfinished;
}

QStringList Storage::plantedFiles() const {
    return state_->planted;
}

void Storage::release() {
    rollback();
    state_->tables.clear();
    state_->journal = {};
    if (!state_->folder.isEmpty()) holdWritesOf({});
    state_->folder.clear();
    state_->reachedFolder.clear();
    state_->othersUnfinished.clear();
    state_->planted.clear();
    state_->lock.release();
}

Table Storage::open(const QString& path) {
    const SharedTable table = state_->tableFor(path);
    if (!table->hasFile() && !table->isChanged()) {
        state_->journal.recover();
        load(*table, askCodePage);
    }
    return Table(table);
}

Table Storage::create(const QString& path, const Schema& schema) {
    const SharedTable table = state_->tableFor(path, schema);
    table->replace(DbfFile(QFileInfo(path).fileName(), schema));
    return Table(table);
}

void Storage::reload(Table& table) {
    commit();
    load(table.data(), askCodePage);
}

void Storage::move(const QString& from, const QString& to) {
    // A file is not moved onto its own name: its copy would take its place, and then its removal would lose it. Two
    // names of one file are moved as two files are, and the file then keeps the target name only.
    if (isSameName(from, to)) return;
    state_->moves.emplace_back(state_->placeOf(from), state_->placeOf(to));
}

void Storage::commit() {
    if (state_->holdingChanges) return;
    std::vector<TableData*> changed;
    std::vector<FileChange> changes;
    std::vector<std::pair<TableData*, qint64>> holdingAlready;
    for (const auto& [identity, table] : state_->tables) {
        if (!table->isChanged()) continue;
        FileChange change = table->change();
        change.path = state_->placeOf(table->path());
        if (holdsAlready(change)) {
            holdingAlready.emplace_back(table.get(), change.content->size());
            continue;
        }
        changed.push_back(table.get());
        changes.push_back(std::move(change));
    }
    // The journal names the database folder's tables and archives only, and a start after a kill touches no other.
    QStringList elsewhere;
    for (const auto& [from, to] : state_->moves) {
        changes.push_back({.path = to, .content = readFile(from), .copyOf = from});
        if (state_->folder.isEmpty() || (liesWithin(from, state_->folder) && isJournaledKind(from))) {
            changes.push_back({.path = from, .removes = true});
        } else {
            elsewhere << from;
        }
    }
    if (!changes.empty()) state_->journal.apply(changes);
    state_->moves.clear();
    for (size_t i = 0; i < changed.size(); ++i) changed[i]->markCommitted(sizeAfter(changes[i]));
    for (const auto& [table, size] : holdingAlready) table->markCommitted(size);
    state_->forgetUnusedTables();
    // Once the commit counts. One that cannot go, as from a write-protected diskette, stays and can be loaded again.
    for (const QString& file : elsewhere) QFile::remove(file);
}

void Storage::rollback() {
    state_->moves.clear();
    for (const auto& [identity, table] : state_->tables) {
        const bool created = !table->hasFile() && table->isChanged();
        table->undo();
        if (!created || table.use_count() == 1) continue;
        try {
            load(*table, {});
        } catch (const Failure&) {
            // It was not replacing a readable file, so it stays empty.
        }
    }
    state_->forgetUnusedTables();
}

void Storage::atomically(const std::function<void()>& work) {
    if (state_->holdingChanges) return work();
    commit();
    try {
        {
            const QScopedValueRollback hold(state_->holdingChanges, true);
            work();
        }
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

}  // namespace ezu
