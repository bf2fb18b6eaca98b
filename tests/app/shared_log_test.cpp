#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <array>

#include "app/accounts.h"
#include "app/staff_log.h"
#include "app/start_up.h"
#include "platform/files/files.h"
#include "platform/text/text_files.h"
#include "support/installation.h"

// Users of one machine who share a database, each with a umask of their own, and its one log.
namespace ezu {
namespace {

constexpr gid_t group = 50000;
constexpr uid_t strict = 50001, relaxed = 50002;

/// Whether the line is written as it would be by `user` of the group, with `umask`, in a process of its own.
enum class Outcome { Written, Said, Lost, NotStarted };

void PrintTo(Outcome outcome, std::ostream* out) {
    *out << std::array{"written", "said in a warning", "lost without a word", "not started"}[int(outcome)];
}

bool warned = false;

void noteWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    warned = warned || message.contains("не удалось записать строку");
}

Outcome writtenAs(uid_t user, mode_t umask, const Session& session) {
    const pid_t child = fork();
    if (child == 0) {
        ::umask(umask);
        if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 || setresuid(user, user, user) != 0) {
            _exit(int(Outcome::NotStarted));
        }
        qInstallMessageHandler(noteWarning);
        const bool written = writeToLog(session, "Запуск программы");
        _exit(int(written ? Outcome::Written : warned ? Outcome::Said : Outcome::Lost));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? Outcome(WEXITSTATUS(status)) : Outcome::NotStarted;
}

QString accessOf(const QString& path) {
    return runTool("/usr/bin/stat", {"-c", "%a", path}).trimmed();
}

struct SharedLog : OrganisationTest {
    void SetUp() override {
        if (getuid() != 0) GTEST_SKIP() << "only root starts programs as others";
        // The database folder as an administrator shares it with the group.
        runTool("/bin/chmod", {"o+x", root()});
        runTool("/bin/chown", {"0:" + QString::number(group), session.dataPath()});
        runTool("/bin/chmod", {"2770", session.dataPath()});
    }

    int lines() const { return readFile(log).count("\r\n"); }

    const QString log = staffLogPath(session);
};

// An earlier version made the log under the umask of its first user: everyone else's starts and wrong passwords went
// unlogged without a word. The owner's next start opens it to the folder's users, also the new log that begins at its
// limit.
TEST_F(SharedLog, EveryUserWritesTheLogOnceItsOwnerHasStartedWhateverTheirUmasks) {
    writeFile(log, utf8FileMark() + "05.03.2020 09:41:07 AM - Запуск программы\r\n");
    runTool("/bin/chown", {QString::number(strict), log});
    runTool("/bin/chmod", {"600", log});
    EXPECT_EQ(writtenAs(relaxed, 022, session), Outcome::Said);

    for (int start = 0; start < 6; ++start) {
        const bool strictOne = start % 2 == 0;
        EXPECT_EQ(writtenAs(strictOne ? strict : relaxed, strictOne ? 077 : 002, session), Outcome::Written) << start;
    }
    EXPECT_EQ(lines(), 7);
    EXPECT_EQ(accessOf(log), "660");

    QFile full(log);
    ASSERT_TRUE(full.open(QFile::Append));
    full.write(QByteArray(staffLogLimit, 'x'));
    full.close();
    EXPECT_EQ(writtenAs(strict, 077, session), Outcome::Written);
    EXPECT_EQ(writtenAs(relaxed, 022, session), Outcome::Written);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(accessOf(log), "660");
    EXPECT_TRUE(fileExists(session.dataPath("InStaff.old.log")));
}

// A user of the group may give the log's name to a file of another's that the folder does not hold: a link, or a second
// name of that file. Its owner's start sets that name aside and begins a new log: the file stays as it was, and closed.
TEST_F(SharedLog, AFileThatTheLogNamesElsewhereStaysAsItWasAndClosed) {
    const QString elsewhere = root() + "/private.txt";
    writeFile(elsewhere, "x");
    runTool("/bin/chown", {QString::number(strict), elsewhere});
    runTool("/bin/chmod", {"600", elsewhere});
    for (const QString& link : {QString("-s"), QString("-P")}) {
        runTool("/bin/ln", {"-f", link, elsewhere, log});
        EXPECT_EQ(writtenAs(strict, 077, session), Outcome::Written) << link.toStdString();
        EXPECT_EQ(readFile(elsewhere), "x") << link.toStdString();
        EXPECT_EQ(accessOf(elsewhere), "600") << link.toStdString();
        EXPECT_EQ(lines(), 2) << link.toStdString();
    }
}

// The log says who signed in and when, and the lock when a program held the database: neither is readable by anyone
// who may not read the accounts, whatever the folder and the umask would give them. A shared database's stay open to
// its group.
TEST(PrivateInstallation, TheLogAndTheLockAreReadByNoneWhoCannotReadTheAccounts) {
    struct Case {
        const char* folder;
        const char* accounts;
        const char* expected;
    };
    for (const Case& installation :
         {Case{"755", "600", "600"}, Case{"2770", "660", "660"}, Case{"755", "644", "644"}}) {
        SCOPED_TRACE(installation.folder + std::string(" ") + installation.accounts);
        RunningEdition edition(Edition::Organisation);
        Session& session = edition.session;
        session.storage.release();
        QFile::remove(session.dataPath("ezu.lock"));
        QFile::remove(staffLogPath(session));
        runTool("/bin/chmod", {installation.folder, session.dataPath()});
        runTool("/bin/chmod", {installation.accounts, session.dataPath(accountsFile)});
        const mode_t before = umask(077);
        const bool started = startUp(session);
        const bool logged = writeToLog(session, "Запуск программы");
        umask(before);
        ASSERT_TRUE(started && logged);
        EXPECT_EQ(accessOf(staffLogPath(session)), installation.expected);
        EXPECT_EQ(accessOf(session.dataPath("ezu.lock")), installation.expected);
    }
}

}  // namespace
}  // namespace ezu
