#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

namespace ezu {
namespace {

/// The program that takes the database, in the build.
QString takeDatabase() {
    return QCoreApplication::applicationDirPath() + "/ezu-take-database";
}

/// A program of its own that takes the database as a start does, then holds it until it is killed or told to end.
class Start {
public:
    /// `program` runs it, the database's folder after it: another user's copy through "setpriv --reuid=…", say.
    explicit Start(const QString& folder, int lockDelayMs = 0, const QStringList& program = {takeDatabase()})
        : Start(program + QStringList{folder}, {{"EZU_TEST_LOCK_DELAY_MS", QString::number(lockDelayMs)}}) {}

    /// A start that says "locking" as its outcome each time it has opened the lock and is about to lock it, and then
    /// waits until it is told to go on.
    static std::unique_ptr<Start> inSteps(const QString& folder) {
        return std::unique_ptr<Start>(new Start({takeDatabase(), folder}, {{"EZU_TEST_LOCK_STEPS", "1"}}));
    }

    /// Another program that holds the file open. On Windows: "read" as a reader that lets others only read, "write"
    /// as an earlier version that held its lock so. On Linux: "flock" with the system's lock on it, as an earlier
    /// version held its locks. Its outcome is "held".
    static std::unique_ptr<Start> holding(const QString& file, const QString& mode) {
        if (mode == "flock") {
            const QString script =
                "import fcntl, sys; f = open(sys.argv[1], 'a'); fcntl.flock(f, fcntl.LOCK_EX); "
                "print('held', flush=True); sys.stdin.read()";
            return std::unique_ptr<Start>(new Start({"/usr/bin/python3", "-c", script, file}, {}));
        }
        return std::unique_ptr<Start>(
            new Start({QCoreApplication::applicationDirPath() + "/ezu-hold-file", file, mode}, {}));
    }
    ~Start() {
        process_.closeWriteChannel();
        process_.waitForFinished(patienceMs);
    }

    /// "taken", or the refusal; if the program says neither, how it ended and what it said on its standard error.
    QString outcome() {
        while (!process_.canReadLine() && process_.waitForReadyRead(patienceMs)) {
        }
        if (process_.canReadLine()) return QString::fromUtf8(process_.readLine()).trimmed();
        if (process_.state() != QProcess::NotRunning) return QString("no word in %1 s").arg(patienceMs / 1000);
        return QString("ended with exit code %1 without a word: %2")
            .arg(process_.exitCode())
            .arg(QString::fromUtf8(process_.readAllStandardError()).trimmed());
    }

    /// Lets a start in steps lock the lock that it has opened.
    void goOn() { process_.write("\n"); }

    void kill() {
        process_.kill();
        process_.waitForFinished(patienceMs);
    }

private:
    Start(QStringList command, const std::map<QString, QString>& variables) {
        // Only the Linux build of the program reads them: on Windows the lock is taken by the calls that open its
        // file.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables) environment.insert(name, value);
        process_.setProcessEnvironment(environment);
        const QString program = command.takeFirst();
        startProgram(process_, program, command);
    }

    QProcess process_;
};

TEST(RacingStarts, AfterAKillExactlyOneOfTheStartsTakesTheDatabase) {
    const QTemporaryDir folder;
    // As an earlier version left them after a kill: its lock naming a program that has ended, and second locks.
    writeFile(folder.filePath("ezu.lock"), "99999999\nezu1_lg5_f14\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    writeFile(folder.filePath("ezu.lock.rmlock"), {});
    writeFile(folder.filePath("ezu.lock.rmlock.rmlock"), {});
    // In a round that holds one back, the first start waits between opening the lock and taking it while the others
    // race past it: the moment at which two starts could once both take the database.
    const struct {
        int starts;
        int lockDelayMs;
    } rounds[]{{2, 0}, {2, 300}, {8, 0}, {8, 300}, {2, 0}, {2, 300}, {8, 0}, {8, 300}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(testing::Message() << round.starts << " starts, " << round.lockDelayMs << " ms");
        std::vector<std::unique_ptr<Start>> starts;
        for (int start = 0; start < round.starts; ++start) {
            starts.push_back(std::make_unique<Start>(folder.path(), start == 0 ? round.lockDelayMs : 0));
        }
        std::vector<Start*> takers;
        for (const auto& start : starts) {
            const QString outcome = start->outcome();
            if (outcome == "taken") {
                takers.push_back(start.get());
            } else {
                EXPECT_THAT(outcome, HasText("уже открыта в другом окне программы"));
            }
        }
        EXPECT_EQ(takers.size(), 1u);
        // So that the next round starts after a kill too.
        for (Start* taker : takers) taker->kill();
    }
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), testing::ElementsAre("ezu.lock"));
}

TEST(RacingStarts, AStartWhoseLockAnEarlierVersionRemovedMeanwhileTakesNothing) {
    if (QDir::separator() == '\\') GTEST_SKIP() << "Windows removes no file that a program holds open";
    const QTemporaryDir folder;
    const auto late = Start::inSteps(folder.path());
    ASSERT_EQ(late->outcome(), "locking");
    // As an earlier version took over a lock that it found stale: it removed the file and made its own.
    ASSERT_TRUE(QFile::remove(folder.filePath("ezu.lock")));
    Storage earlier;
    earlier.acquire(folder.path());
    QString outcome = "locking";
    for (int round = 0; outcome == "locking" && round < 100; ++round) {
        late->goOn();
        outcome = late->outcome();
    }
    EXPECT_THAT(outcome, HasText("уже открыта в другом окне программы"));
}

bool isWindows() {
    return QDir::separator() == '\\';
}

/// Exactly one of the starts takes the database while it is free, whoever made its lock and however it is marked.
void expectOneTaker(const QString& folder, const QStringList& program = {takeDatabase()}) {
    Start first(folder, 0, program);
    EXPECT_EQ(first.outcome(), "taken");
    EXPECT_THAT(Start(folder, 0, program).outcome(), HasText("уже открыта в другом окне программы"));
    Storage here;
    EXPECT_THAT(failureOf([&] { here.acquire(folder); }), HasText("уже открыта в другом окне программы"));
    first.kill();
    EXPECT_EQ(Start(folder, 0, program).outcome(), "taken");
}

/// How nobody runs a copy of the program that takes the database, kept in `copies`: the build may lie in a folder that
/// only its owner may enter, as one that mktemp made or root's home does. Empty, with the reason in `why`, if nobody
/// cannot run even the copy, as in a root whose top folder only its owner may enter, or cannot reach the database's
/// folder, as when the temporary folders lie in such a folder.
QStringList takeDatabaseAsNobody(const QTemporaryDir& copies, const QString& database, QString& why) {
    const QString copy = copies.filePath("ezu-take-database");
    if (!QFile::copy(takeDatabase(), copy)) {
        why = "the program could not be copied into " + copies.path();
        return {};
    }
    QFile::setPermissions(copies.path(), QFile::permissions(copies.path()) | QFile::ExeOther | QFile::ReadOther);
    const QStringList nobody{"--reuid=65534", "--regid=65534", "--clear-groups"};
    // What nobody said on its standard error, and whether it succeeded.
    const auto asNobody = [&](const QStringList& command, QString& said) {
        QProcess trial;
        if (!startProgram(trial, "/usr/bin/setpriv", nobody + command)) return false;
        const bool ended = trial.waitForFinished(patienceMs);
        said = QString::fromUtf8(trial.readAllStandardError()).trimmed();
        return ended && trial.exitStatus() == QProcess::NormalExit && trial.exitCode() == 0;
    };
    QString said;
    // Without a folder it only says how it is used.
    asNobody({copy}, said);
    if (!said.startsWith("usage: ezu-take-database")) {
        why = "nobody cannot run a program in " + copies.path() + ": " + said;
        return {};
    }
    // setpriv keeps root's rights until the program starts, so only a program of nobody's own sees what nobody may
    // reach.
    if (!asNobody({"/usr/bin/test", "-x", database}, said)) {
        why = "nobody cannot reach " + database;
        return {};
    }
    return QStringList{"/usr/bin/setpriv"} + nobody + QStringList{copy};
}

// Made by another user (an administrator's first start, a sample made as root), or read-only (copied from a disc).
TEST(LockFile, ALockThatTheStartCannotWriteStillKeepsOneProgram) {
    const QTemporaryDir folder;
    const QString lock = folder.filePath("ezu.lock");
    writeFile(lock, {});
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (isWindows()) return expectOneTaker(folder.path());
    // Root may write any file, so a start that cannot runs as nobody: over root's lock, and over nobody's read-only
    // one.
    if (runTool("/usr/bin/id", {"-u"}).trimmed() != "0") return expectOneTaker(folder.path());
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ReadOther);
    const QTemporaryDir copies;
    QString why;
    const QStringList asNobody = takeDatabaseAsNobody(copies, folder.path(), why);
    if (asNobody.isEmpty()) GTEST_SKIP() << why.toStdString();
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        SCOPED_TRACE("root's lock");
        expectOneTaker(folder.path(), asNobody);
    }
    runTool("/bin/chown", {"65534", lock});
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        SCOPED_TRACE("nobody's read-only lock");
        expectOneTaker(folder.path(), asNobody);
    }
    // Nor may nobody make a lock in root's folder: that is said plainly.
    QFile::remove(lock);
    EXPECT_THAT(Start(folder.path(), 0, asNobody).outcome(),
                HasText("ezu.lock не удалось создать: нет права создавать файлы в папке " + folder.path()));
}

TEST(LockFile, AProgramThatReadsTheLockStandsInNobodysWayAndAnEarlierVersionIsRefused) {
    if (!isWindows()) GTEST_SKIP() << "Linux has no share modes: a reader stands in nobody's way there";
    const QTemporaryDir folder;
    const QString lock = QDir::toNativeSeparators(folder.filePath("ezu.lock"));
    {
        const auto reader = Start::holding(lock, "read");
        ASSERT_EQ(reader->outcome(), "held");
        expectOneTaker(folder.path());
    }
    const auto earlier = Start::holding(lock, "write");
    ASSERT_EQ(earlier->outcome(), "held");
    EXPECT_THAT(Start(folder.path()).outcome(), HasText("уже открыта в другом окне программы"));
    earlier->kill();
    // And an earlier version is refused while this one holds it.
    Start taker(folder.path());
    EXPECT_EQ(taker.outcome(), "taken");
    EXPECT_EQ(Start::holding(lock, "write")->outcome(), "error 32");
}

// An earlier version held a second lock while it took over the lock of a program that was killed.
TEST(LockFile, ASecondLockThatAnEarlierVersionStillHoldsStays) {
    const QTemporaryDir folder;
    const QString held = folder.filePath("ezu.lock.rmlock");
    writeFile(held, {});
    writeFile(held + ".rmlock", {});
    const auto earlier =
        isWindows() ? Start::holding(QDir::toNativeSeparators(held), "write") : Start::holding(held, "flock");
    ASSERT_EQ(earlier->outcome(), "held");
    Storage storage;
    storage.acquire(folder.path());
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::ElementsAre("ezu.lock", "ezu.lock.rmlock"));
}

// A synchronisation tool or a restore that keeps putting a new ezu.lock in place, each time between the open and the
// lock of a start, which then says so instead of taking the database or calling it open elsewhere.
TEST(LockFile, ALockReplacedOverAndOverIsSaidPlainly) {
    if (isWindows()) GTEST_SKIP() << "Windows replaces no file that a program holds open";
    const QTemporaryDir folder;
    const QString lock = folder.filePath("ezu.lock");
    writeFile(lock, {});
    const auto late = Start::inSteps(folder.path());
    QString outcome = late->outcome();
    for (int round = 0; outcome == "locking" && round < 100; ++round) {
        writeFile(lock + ".new", {});
        QFile::remove(lock);
        QFile::rename(lock + ".new", lock);
        late->goOn();
        outcome = late->outcome();
    }
    EXPECT_THAT(outcome, HasText("ezu.lock все время удаляется или заменяется другой программой"));
}

TEST(LockFile, AFolderInPlaceOfTheLockIsSaidPlainly) {
    const QTemporaryDir folder;
    makeFolder(folder.filePath("ezu.lock"));
    Storage storage;
    EXPECT_THAT(failureOf([&] { storage.acquire(folder.path()); }),
                HasText(QDir::toNativeSeparators(folder.filePath("ezu.lock")) +
                        " не удалось открыть: на месте файла папка. Удалите или переименуйте ее и повторите."));
}

}  // namespace
}  // namespace ezu
