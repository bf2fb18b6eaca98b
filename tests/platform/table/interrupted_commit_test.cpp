#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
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

}  // namespace

extern "C" {
ssize_t write(int file, const void* bytes, size_t size) {
    disk.bytesWritten += static_cast<long>(size);
    if (disk.isDue()) syscall(SYS_write, file, bytes, size / 2);
    return disk.call(SYS_write, file, bytes, size);
}

int fsync(int file) {
    return disk.call(SYS_fsync, file);
}

int rename(const char* from, const char* to) noexcept {
    return disk.call(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept {
    return disk.call(SYS_unlinkat, AT_FDCWD, path, 0);
}
}

namespace ezu {
namespace {

const Schema schema = Schema().text("code", 40);
const QString allOld = "created: packed:a,b,c patched:a,b,c package:arrived";
const QString allNew = "created:n packed:b,c patched:x,b,y,z package:kept";
const QByteArray package = "package";

/// A database with one table to patch and extend, one to rewrite and one to create, and a file to move.
struct Database {
    Database() {
        Table table(schema);
        for (const char* code : {"a", "b", "c"}) table.append().set("code", code);
        table.write(folder.filePath("patched"));
        table.write(folder.filePath("packed"));
        writeFile(folder.filePath("arrived"), package);
    }

    void change(Storage& storage) const {
        Table patched = storage.open(folder.filePath("patched"));
        patched.first().set("code", "x");
        patched.last().set("code", "y");
        patched.append().set("code", "z");
        Table packed = storage.open(folder.filePath("packed"));
        packed.first().markDeleted();
        packed.pack();
        storage.create(folder.filePath("created"), schema).append().set("code", "n");
        storage.move(folder.filePath("arrived"), folder.filePath("kept"));
    }

    QString onDisk() const {
        QStringList tables;
        for (const QString name : {"created", "packed", "patched"}) {
            QStringList codes;
            if (fileExists(folder.filePath(name))) {
                for (const Record& record : Table::read(folder.filePath(name)).records())
                    codes << record.trimmed("code");
            }
            tables << name + ":" + codes.join(',');
        }
        QString place = "package:";
        for (const QString name : {"arrived", "kept"}) {
            if (fileExists(folder.filePath(name)) && readFile(folder.filePath(name)) == package) place += name;
        }
        return tables.join(' ') + ' ' + place;
    }

    /// The tables after a new start, which must also leave nothing of an interrupted commit beside them: only the
    /// lock, which stays.
    QString afterRestart() const {
        Storage().acquire(folder.path());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        const QStringList leftovers =
            QStringList(files).filter(QRegularExpression("^(?!created$|packed$|patched$|arrived$|kept$|ezu\\.lock$)"));
        return onDisk() + (leftovers.isEmpty() ? "" : " left:" + leftovers.join(','));
    }

    QTemporaryDir folder;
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

TEST(InterruptedCommit, AKillAtAnyWriteLeavesAllOldOrAllNewEvenIfRecoveryIsKilledToo) {
    QStringList outcomes;
    for (bool killed = true; killed;) {
        const Database database;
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
        writeFile(elsewhere.filePath("picked"), package);
        const auto acquire = [&](Storage& storage) { storage.acquire(database.folder.path()); };
        const auto prepare = [&](Storage& storage) {
            acquire(storage);
            storage.move(elsewhere.filePath("picked"), database.folder.filePath("kept"));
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
        const bool kept = fileExists(database.folder.filePath("kept"));
        EXPECT_TRUE(!kept || readFile(database.folder.filePath("kept")) == package);
        const QStringList left = QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden);
        outcomes << QString(kept ? "kept " : "") + left.join(',');
    }
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    // A kill between the commit and the removal leaves it in both places.
    EXPECT_THAT(outcomes, testing::ElementsAre("picked", "kept picked", "kept "));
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
    Table table = storage.create(folder.filePath("large"), schema);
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

}  // namespace
}  // namespace ezu
