#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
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
// limit. (Another's start before that sets it aside, below.)
TEST_F(SharedLog, EveryUserWritesTheLogOnceItsOwnerHasStartedWhateverTheirUmasks) {
    writeFile(log, utf8FileMark() + "05.03.2020 09:41:07 AM - Запуск программы\r\n");
    runTool("/bin/chown", {QString::number(strict), log});
    runTool("/bin/chmod", {"600", log});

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

/// A socket at `path`, as a program that listens there leaves it.
void makeSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listening);
}

// Another member of the group may put in the log's place what this user may not write: a pipe or a socket closed to
// them, or a file of their own, as an earlier version's log under a strict umask is. Every start went unlogged without
// a word: it goes aside as a link does, the new log says so first, and a file keeps its lines and its access.
TEST_F(SharedLog, WhatThisUserMayNotWriteInTheLogsPlaceGoesAsideAndIsSaid) {
    const QString aside = session.dataPath("InStaff.aside.log");
    struct Case {
        const char* kind;
        QString said;
    };
    const Case cases[]{
        {"fifo", "На месте журнала оказался канал, сокет или устройство. Он переименован в "},
        {"socket", "На месте журнала оказался канал, сокет или устройство. Он переименован в "},
        {"regular file",
         "Журнал оказался закрыт для записи (владелец файла — " + QString::number(strict) + "). Он переименован в "},
    };
    for (const Case& plant : cases) {
        SCOPED_TRACE(plant.kind);
        QFile::remove(log);
        QFile::remove(aside);
        if (plant.kind == std::string("fifo")) {
            runTool("/usr/bin/mkfifo", {log});
        } else if (plant.kind == std::string("socket")) {
            makeSocket(log);
        } else {
            writeFile(log, "theirs");
        }
        runTool("/bin/chown", {QString::number(strict), log});
        runTool("/bin/chmod", {"600", log});

        EXPECT_EQ(writtenAs(relaxed, 022, session), Outcome::Written);
        const QString logged = QString::fromUtf8(readFile(log));
        EXPECT_THAT(logged, HasText(plant.said + aside));
        EXPECT_THAT(logged, HasText("Запуск программы"));
        EXPECT_EQ(lines(), 2);
        EXPECT_EQ(runTool("/usr/bin/stat", {"-c", "%F %a", aside}).trimmed(), plant.kind + QString(" 600"));
        if (plant.kind == std::string("regular file")) {
            EXPECT_EQ(readFile(aside), "theirs");
        }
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
