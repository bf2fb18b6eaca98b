#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

// This program's own write, fsync, rename and unlink take the place of the C library's, also for Qt, so that the real
// commit can be stopped at each of them.
namespace {

enum class Mishap { None, OneFailure, LastingFailure, Kill };

constexpr int killedStatus = 9;

struct Disk {
    Mishap mishap = Mishap::None;
    int callsBeforeMishap = 0;
    long bytesWritten = 0;

    bool isDue() const { return mishap != Mishap::None && callsBeforeMishap <= 0; }

    template <typename... Arguments>
    long call(long number, Arguments... arguments) {
        const bool due = isDue();
        --callsBeforeMishap;
        if (!due) return syscall(number, arguments...);
        if (mishap == Mishap::Kill) _exit(killedStatus);
        if (mishap == Mishap::OneFailure) mishap = Mishap::None;
        errno = ENOSPC;
        return -1;
    }
} disk;

/// A kill needs nothing on the disk: a test of many files may count each sync as the call that it is, and fail or kill
/// there, without waiting for the disk.
bool syncsPretended = false;

}  // namespace

extern "C" {
ssize_t write(int file, const void* bytes, size_t size) {
    disk.bytesWritten += static_cast<long>(size);
    if (disk.isDue()) syscall(SYS_write, file, bytes, size / 2);
    return disk.call(SYS_write, file, bytes, size);
}

int fsync(int file) {
    if (syncsPretended) return disk.call(SYS_getpid) < 0 ? -1 : 0;
    return disk.call(SYS_fsync, file);
}

int rename(const char* from, const char* to) noexcept {
    return disk.call(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept {
    return disk.call(SYS_unlinkat, AT_FDCWD, path, 0);
}

// Names made in a folder held open.
int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    return disk.call(SYS_renameat2, fromFolder, from, toFolder, to, 0);
}

int unlinkat(int folder, const char* path, int flags) noexcept {
    return disk.call(SYS_unlinkat, folder, path, flags);
}
}

namespace ezu {
namespace {

const Schema schema = Schema().text("code", 40);
const QString allOld = "created: packed:a,b,c patched:a,b,c package:arrived";
const QString allNew = "created:n packed:b,c patched:x,b,y,z package:kept";
const QByteArray package = "package";

/// Where the tables and the package of a database are: in its folder, or in folders that links in it lead to, as an
/// exchange folder kept on another disk and a table folder shared between installations are.
enum class Layout { Flat, Linked };

/// A database with one table to patch and extend, one to rewrite and one to create, and a file to move.
struct Database {
    explicit Database(Layout layout = Layout::Flat) {
        if (layout == Layout::Linked) {
            for (const QString name : {"INP", "stat"}) {
                makeFolder(elsewhere.filePath(name));
                EXPECT_TRUE(QFile::link(elsewhere.filePath(name), folder.filePath(name)));
            }
            makeFolder(folder.filePath("INP/ARX"));
            tables = "stat/";
            incoming = "INP/";
            archive = "INP/ARX/";
        }
        Table table(schema);
        for (const char* code : {"a", "b", "c"}) table.append().set("code", code);
        table.write(at("patched"));
        table.write(at("packed"));
        writeFile(at("arrived"), package);
    }

    /// The file's place under the database folder: a table, or the package that arrives and is kept.
    QString at(const QString& name) const {
        if (name == "arrived") return folder.filePath(incoming + name + ".zip");
        if (name == "kept") return folder.filePath(archive + name + ".zip");
        return folder.filePath(tables + name + ".dbf");
    }

    void change(Storage& storage) const {
        Table patched = storage.open(at("patched"));
        patched.first().set("code", "x");
        patched.last().set("code", "y");
        patched.append().set("code", "z");
        Table packed = storage.open(at("packed"));
        packed.first().markDeleted();
        packed.pack();
        storage.create(at("created"), schema).append().set("code", "n");
        storage.move(at("arrived"), at("kept"));
    }

    QString onDisk() const {
        QStringList tables;
        for (const QString name : {"created", "packed", "patched"}) {
            QStringList codes;
            if (fileExists(at(name))) {
                for (const Record& record : Table::read(at(name)).records()) codes << record.trimmed("code");
            }
            tables << name + ":" + codes.join(',');
        }
        QString place = "package:";
        for (const QString name : {"arrived", "kept"}) {
            if (fileExists(at(name)) && readFile(at(name)) == package) place += name;
        }
        return tables.join(' ') + ' ' + place;
    }

    /// The tables after a new start, which must also leave nothing of an interrupted commit beside them, nor in the
    /// folders that links lead to: only the lock, which stays.
    QString afterRestart() const {
        Storage().acquire(folder.path());
        QStringList leftovers;
        for (const QTemporaryDir* root : {&folder, &elsewhere}) {
            for (QDirIterator found(root->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 found.hasNext();) {
                const QString name = found.nextFileInfo().fileName();
                if (!QRegularExpression(
                         "^((created|packed|patched)\\.dbf|(arrived|kept)\\.zip|ezu\\.lock|ezu\\.installation)$")
                         .match(name)
                         .hasMatch()) {
                    leftovers << name;
                }
            }
        }
        return onDisk() + (leftovers.isEmpty() ? "" : " left:" + leftovers.join(','));
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QString tables;
    QString incoming;
    QString archive;
};

/// Runs `work` in another process that is killed at the given call; false if it finished before that.
bool killedAt(int call, const std::function<void(Storage&)>& prepare, const std::function<void(Storage&)>& work) {
    const pid_t child = fork();
    if (child == 0) {
        Storage storage;
        prepare(storage);
        disk = {Mishap::Kill, call};
        work(storage);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status) == killedStatus;
}

/// Kills a commit at each of its writes in turn, and each start after it too, until one finishes.
void killEveryWrite(Layout layout) {
    QStringList outcomes;
    for (bool killed = true; killed;) {
        const Database database(layout);
        const auto acquire = [&](Storage& storage) { storage.acquire(database.folder.path()); };
        const auto prepare = [&](Storage& storage) {
            acquire(storage);
            database.change(storage);
        };
        killed = killedAt(outcomes.size(), prepare, &Storage::commit);
        for (int call = 0; killedAt(
                 call, [](Storage&) {}, acquire);)
            ++call;
        outcomes << database.afterRestart();
    }
    EXPECT_GT(outcomes.count(allOld), 15);
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    EXPECT_THAT(outcomes, testing::ElementsAre(allOld, allNew));
}

TEST(InterruptedCommit, AKillAtAnyWriteLeavesAllOldOrAllNewEvenIfRecoveryIsKilledToo) {
    for (const Layout layout : {Layout::Flat, Layout::Linked}) {
        SCOPED_TRACE(layout == Layout::Linked ? "linked" : "flat");
        killEveryWrite(layout);
    }
}

// A commit of many tables puts them in place a few dozen at a time, each group's old files aside first: a kill at any
// of its writes, in any group, leaves all the tables old or all new.
TEST(InterruptedCommit, AKillAtAnyWriteOfACommitOfManyTablesLeavesAllOldOrAllNew) {
    constexpr int tables = 66;
    syncsPretended = true;
    const auto syncing = qScopeGuard([] { syncsPretended = false; });
    const auto contents = [](const QTemporaryDir& folder) {
        QStringList codes;
        for (int i = 0; i < tables; ++i) {
            const QString path = folder.filePath(QString("t%1.dbf").arg(i));
            codes << (fileExists(path) ? Table::read(path).first().trimmed("code") : "none");
        }
        codes.removeDuplicates();
        const QStringList left = QDir(folder.path()).entryList({"*.ezu-unfinished", "*.undo", "ezu.journal*"});
        return codes.join(',') + (left.isEmpty() ? "" : " left:" + left.join(','));
    };
    QStringList outcomes;
    for (bool killed = true; killed;) {
        const QTemporaryDir folder;
        for (int i = 0; i < tables; ++i) {
            Table table(schema);
            table.append().set("code", "old");
            table.write(folder.filePath(QString("t%1.dbf").arg(i)));
        }
        const auto acquire = [&](Storage& storage) { storage.acquire(folder.path()); };
        const auto prepare = [&](Storage& storage) {
            acquire(storage);
            for (int i = 0; i < tables; ++i) {
                Table table = storage.open(folder.filePath(QString("t%1.dbf").arg(i)));
                // Packed, so that each is written whole.
                table.append().set("code", "new");
                table.first().markDeleted();
                table.pack();
            }
        };
        killed = killedAt(outcomes.size(), prepare, &Storage::commit);
        Storage().acquire(folder.path());
        outcomes << contents(folder);
    }
    EXPECT_GT(outcomes.count("old"), 4 * tables);
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    EXPECT_THAT(outcomes, testing::ElementsAre("old", "new"));
}

// A private installation: its folder open to everyone, as a home folder is, its tables and the package to their owner
// only, and a strict umask. Whatever a kill leaves of a commit (the journal, a file put aside, an unfinished copy)
// shows their bytes to nobody else; only the new table, which holds no byte of theirs, takes the folder's access.
TEST(InterruptedCommit, WhatAKillLeavesIsClosedToWhomTheFilesItHoldsAre) {
    QStringList readable;
    for (int call = 0, killed = true; killed; ++call) {
        const Database database;
        const QString folder = database.folder.path();
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::ExeOther);
        for (const QString name : {"patched", "packed", "arrived"}) {
            QFile::setPermissions(database.at(name), QFile::ReadOwner | QFile::WriteOwner);
        }
        const auto prepare = [&](Storage& storage) {
            umask(077);
            storage.acquire(folder);
            database.change(storage);
        };
        killed = killedAt(call, prepare, &Storage::commit);
        for (const QFileInfo& left : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            const bool own = left.fileName() == "ezu.lock" || left.fileName().startsWith("created");
            if (!own && left.permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther)) {
                readable << QString::number(call) + ':' + left.fileName();
            }
        }
    }
    EXPECT_THAT(readable, testing::IsEmpty());
}

/// A Latin name as a journal holds it, in UTF-16 with the high byte first.
QByteArray utf16(const char* name) {
    QByteArray bytes;
    for (; *name; ++name) bytes.append('\0').append(*name);
    return bytes;
}

TEST(InterruptedCommit, AFileMovedInFromElsewhereIsNeverLostAndLeavesNothingThere) {
    QStringList outcomes;
    for (bool killed = true; killed;) {
        const Database database;
        const QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath("picked.zip"), package);
        const auto acquire = [&](Storage& storage) { storage.acquire(database.folder.path()); };
        const auto prepare = [&](Storage& storage) {
            acquire(storage);
            storage.move(elsewhere.filePath("picked.zip"), database.folder.filePath("kept.zip"));
        };
        killed = killedAt(outcomes.size(), prepare, &Storage::commit);
        // A start refuses a journal that names a file outside the database folder.
        for (const QString journal : {"ezu.journal", "ezu.journal.done"}) {
            const QString path = database.folder.filePath(journal);
            if (fileExists(path)) {
                EXPECT_FALSE(readFile(path).contains(utf16("picked"))) << journal.toStdString();
            }
        }
        for (int call = 0; killedAt(
                 call, [](Storage&) {}, acquire);)
            ++call;
        const bool kept = fileExists(database.folder.filePath("kept.zip"));
        EXPECT_TRUE(!kept || readFile(database.folder.filePath("kept.zip")) == package);
        const QStringList left = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden);
        outcomes << QString(kept ? "kept " : "") + left.join(',');
    }
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    // A kill between the commit and the removal leaves it in both places.
    EXPECT_THAT(outcomes, testing::ElementsAre("picked.zip", "kept picked.zip", "kept "));
}

TEST(InterruptedCommit, AFailureAtAnyWriteChangesNothingAndTheActionCanBeRepeated) {
    int failedRenames = 0;
    for (const Mishap mishap : {Mishap::OneFailure, Mishap::LastingFailure}) {
        int call = 0;
        for (bool struck = true; struck; ++call) {
            SCOPED_TRACE(call);
            const Database database;
            Storage storage;
            storage.acquire(database.folder.path());
            database.change(storage);
            disk = {mishap, call};
            const QString failure = failureOf([&] { storage.commit(); });
            const bool failed = !failure.isEmpty();
            struck = disk.callsBeforeMishap < 0;
            disk = {};
            // The disk is full at every mishap; a rename can say so.
            if (failure.contains("переименовать")) {
                EXPECT_THAT(failure, HasText(": на диске нет места. Освободите место и повторите."));
                ++failedRenames;
            }

            if (mishap == Mishap::OneFailure) {
                EXPECT_EQ(database.onDisk(), failed ? allOld : allNew);
            }
            if (failed) {
                storage.rollback();
                database.change(storage);
                storage.commit();
            }
            storage.release();
            EXPECT_EQ(database.afterRestart(), allNew);
        }
        EXPECT_GT(call, 15);
    }
    EXPECT_GT(failedRenames, 0);
}

TEST(Commit, SavingOneRecordWritesThatRecordOnly) {
    const QTemporaryDir folder;
    Storage storage;
    storage.acquire(folder.path());
    Table table = storage.create(folder.filePath("large.dbf"), schema);
    for (int row = 0; row < 5000; ++row) table.append();
    storage.commit();

    disk = {};
    table.at(2500).set("code", "x");
    table.append();
    storage.commit();
    EXPECT_LT(disk.bytesWritten, 400);

    disk = {};
    table.at(2500).set("code", "x");
    storage.commit();
    EXPECT_EQ(disk.bytesWritten, 0);
}

// A calculation run again over the same figures rewrites many tables to the bytes that they hold: those need no write.
TEST(Commit, RewritingATableToTheBytesItHoldsWritesNothing) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("rewritten.dbf");
    Storage storage;
    storage.acquire(folder.path());
    const auto rewrite = [&](const QStringList& codes) {
        Table table = storage.create(path, schema);
        for (const QString& code : codes) table.append().set("code", code);
        disk = {};
        storage.commit();
    };
    rewrite({"a", "b"});
    rewrite({"a", "b"});
    EXPECT_EQ(disk.bytesWritten, 0);
    rewrite({"a", "c"});
    EXPECT_GT(disk.bytesWritten, 0);
    storage.release();
    QStringList codes;
    for (const Record& record : Table::read(path).records()) codes << record.trimmed("code");
    EXPECT_THAT(codes, testing::ElementsAre("a", "c"));
}

}  // namespace
}  // namespace ezu
