#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

namespace ezu {
namespace {

constexpr int patienceMs = 60'000;

/// A program of its own that takes the database as a start does, then holds it until it is killed or told to end.
class Start {
public:
    Start(const QString& folder, int lockDelayMs) {
        // Only the Linux build of the program reads it: on Windows the lock is taken by the call that opens its file.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("EZU_TEST_LOCK_DELAY_MS", QString::number(lockDelayMs));
        process_.setProcessEnvironment(environment);
        startProgram(process_, QCoreApplication::applicationDirPath() + "/ezu-take-database", {folder});
    }
    ~Start() {
        process_.closeWriteChannel();
        process_.waitForFinished(patienceMs);
    }

    /// "taken", or the refusal.
    QString outcome() {
        while (!process_.canReadLine() && process_.waitForReadyRead(patienceMs)) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    void kill() {
        process_.kill();
        process_.waitForFinished(patienceMs);
    }

private:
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
    const QString lock = folder.filePath("ezu.lock");
    Start late(folder.path(), 300);
    QElapsedTimer waited;
    waited.start();
    while (!fileExists(lock) && waited.elapsed() < patienceMs) QThread::msleep(5);
    // As an earlier version took over a lock that it found stale: it removed the file and made its own.
    ASSERT_TRUE(QFile::remove(lock));
    Storage earlier;
    earlier.acquire(folder.path());
    EXPECT_THAT(late.outcome(), HasText("уже открыта в другом окне программы"));
}

}  // namespace
}  // namespace ezu
