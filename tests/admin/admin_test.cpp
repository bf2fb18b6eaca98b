/*
 * Tests the administrator's program from outside: each test of the fixture runs the built
 * `ezu-admin` on a fresh temporary folder, then looks at its exit code, its texts and the files it
 * left. Most runs get their input through a pipe; two tests for systems other than Windows give
 * the program a pseudo-terminal instead, because the password prompt and its hidden typing exist
 * only there. Files are read back through the application's own tables and settings, and once
 * through a Python reader that shares no code with them.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

#include "admin/sample/region.h"
#include "app/accounts.h"
#include "app/secrets.h"
#include "platform/files/files.h"
#include "platform/text/code_page.h"
#include "support/installation.h"

#ifndef Q_OS_WIN
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#endif

namespace ezu {
namespace {

struct Admin : testing::Test {
    /// Runs `ezu-admin` with the installation's folder after the first word, and gives the exit code. Its standard
    /// output and error, without the blanks around them, are kept in `output` and `errors`.
    int admin(const QString& line, const QByteArray& input = {}) {
        QStringList words = QProcess::splitCommand(line);
        words.insert(1, root);
        QProcess process;
        if (!startProgram(process, QCoreApplication::applicationDirPath() + "/ezu-admin", words)) return -1;
        process.write(input);
        // Without this end of input, a program that reads on would wait until the patience of the
        // test ran out.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(patienceMs) && process.exitStatus() == QProcess::NormalExit);
        output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return process.exitCode();
    }

    QString file(const QString& path) const { return pathIn(root, path); }
    Table table(const QString& name) const { return Table::read(file("bd_f14/" + name)); }
    Settings settings() const { return Settings(file("ezu.ini")); }

    // Must be declared before `root`, which is made from it. The subfolder "ezu" does not exist
    // until the program creates it, and a test of refusals relies on that.
    QTemporaryDir folder;
    const QString root = folder.filePath("ezu");
    QString output;
    QString errors;
    const QString init = "init --region 99 --fund-code 99001";
};

TEST_F(Admin, InitAddsWhatIsMissingAndOverwritesNothing) {
    ASSERT_EQ(admin(init), 0);
    const QString layout = "layouts/partials/" + listFiles(file("layouts/partials"), "*.html").value(0);
    // The word is no valid table, so a file that init had rebuilt or converted could not still
    // hold it.
    for (const QString& path : {layout, QString("bd_f14/koiki.dbf")}) writeFile(file(path), "edited");
    // An upper-case name must count as the same table, or init would put an empty one beside it.
    renameFile(file("bd_f14/koiki.dbf"), root + "/bd_f14/KOIKI.DBF");
    removeFile(file("bd_f14/IMPORT/stat_1.dbf"));

    // Another region and fund code, so that settings taken from this second run would show.
    ASSERT_EQ(admin("init --region 12 --fund-code 12001"), 0);

    EXPECT_EQ(readFile(file(layout)), "edited");
    EXPECT_EQ(readFile(file("bd_f14/koiki.dbf")), "edited");
    EXPECT_TRUE(table("IMPORT/stat_1.dbf").isEmpty());
    // Region "99" and fund code "99001" joined; the second run's values would give "1212001".
    EXPECT_EQ(settings().regionCode() + settings().fundCode(), "9999001");
    EXPECT_EQ(Root(root).path(table("prom_f14.dbf").first().trimmed("per_5")), file("bd_f14/IMPORT/REETERR.DBF"));
}

TEST_F(Admin, RefusesWrongCommandLinesBeforeCreatingAnything) {
    for (const char* line :
         {"init --region= --fund-code 99001", "init --region 9x --fund-code 99001",
          "init --region 99 --fund-code 990011", "init --region 99", "sample --edition both",
          "sample --edition mo --periods 41", "sample --edition mo --organisations many", "secret payments", "erase"}) {
        // The input is there so that a command asking for a secret does not fail merely for want
        // of one.
        EXPECT_NE(admin(line, "secret\n"), 0) << line;
        EXPECT_FALSE(QFile::exists(root)) << line;
    }
}

TEST_F(Admin, HelpAndErrorsAreInRussianAndNameEverySecret) {
    // Tells whether English is left once all that may rightly be Latin is taken out. Two small
    // Latin letters in a row are enough, so a lone letter or an abbreviation in capitals passes.
    const auto english = [](QString text) {
        // The command lines and the names stay as they are typed.
        text.remove(QRegularExpression("(^|\n)  ezu-admin [^\n]*|--[a-z-]+|«[^»]*»"));
        for (const NamedAccessCode& code : accessCodes()) text.remove(code.name);
        for (const char* word : {"ezu-admin", "ezu-service", "pol_2009oqu_f14", "exchange-password", "mo", "fund",
                                 "init", "account", "secret", "sample"}) {
            // Cuts the word out of longer ones too, yet "initial" would still leave "ial" and be
            // caught.
            text.remove(word);
        }
        return text.contains(QRegularExpression("[A-Za-z]?[a-z]{2,}"));
    };
    ASSERT_EQ(admin("--help"), 0);
    // The line break, the indent and the blank after the name make this a row of the list, not a
    // mention in passing.
    for (const NamedAccessCode& code : accessCodes()) EXPECT_THAT(output, HasText("\n  " + code.name + ' '));
    EXPECT_THAT(output, HasText("\n  exchange-password "));
    EXPECT_FALSE(english(output)) << output.toStdString();

    // An unknown command, a missing option, a misspelt option and no options at all share the exit
    // code 2.
    for (const char* line : {"erase", "init --region 99", "init --regio 99 --fund-code 99001", "init"}) {
        EXPECT_EQ(admin(line), 2) << line;
        // Only the first line is the fault; the usage that follows has Latin words of its own.
        const QString fault = errors.section('\n', 0, 0);
        EXPECT_FALSE(english(fault)) << fault.toStdString();
        EXPECT_THAT(errors, HasText("Использование:"));
    }
}

TEST_F(Admin, AnAccountIsReplacedByItsLogin) {
    ASSERT_EQ(admin(init), 0);
    const QString account = "account --edition mo --login LPU007 --address Адрес ";
    EXPECT_EQ(admin(account + "--code 57 --name Старая", "old-password\n"), 0);
    // The same login with another code, name and password. The line end of Windows must not become
    // part of the password, which the sign-in below would reveal.
    EXPECT_EQ(admin(account + "--code l1 --name Новая", "new-password\r\n"), 0);
    // From here on each line has one fault: an empty password, a code of two dots, a name of 101
    // characters.
    EXPECT_NE(admin(account + "--code 57 --name Старая", "\n"), 0);
    EXPECT_NE(admin(account + "--code .. --name Старая", "old-password\n"), 0);
    EXPECT_NE(admin(account + "--code 57 --name " + QString(101, 'x'), "old-password\n"), 0);
    // The fund signs in as TFOMSV only, so an account under another login would never be used.
    EXPECT_NE(admin("account --edition fund --login LPU008 --code 99001 --name Фонд --address Адрес", "password\n"), 0);

    const Table accounts = table(accountsFile);
    // One record shows both that the second run replaced the first and that the refused ones added
    // nothing.
    EXPECT_EQ(accounts.size(), 1);
    EXPECT_FALSE(findAccount(accounts, Edition::Organisation, "LPU007", "old-password"));
    EXPECT_EQ(findAccount(accounts, Edition::Organisation, "LPU007", "new-password").value().name, "Новая");
    // Both passwords contain this word, so neither may stand in the table as typed.
    EXPECT_FALSE(accounts.fileContent().contains("password"));
}

TEST_F(Admin, SetsSecretsByName) {
    ASSERT_EQ(admin(init), 0);
    EXPECT_EQ(admin("secret exchange-password", "abcd\n"), 0);
    // No line end here: the end of the input must close the code as well.
    EXPECT_EQ(admin("secret administration", "1234"), 0);
    // The refusal must also leave the earlier code in force, as the last check of this test shows.
    EXPECT_NE(admin("secret administration", ""), 0);
    EXPECT_NE(admin("secret unknown", "1234"), 0);

    EXPECT_EQ(exchangePassword(settings()), "abcd");
    EXPECT_TRUE(isAccessCode(settings(), AccessCode::Administration, "1234"));
}

TEST_F(Admin, WritesASettingAndLeavesEveryOtherLineOfTheFileAsTheAdministratorSavedIt) {
    // Holds what a careless rewrite would lose: comments, one of them after a section's name, a
    // backslash at the end of a line, an empty line and Cyrillic values.
    const QStringList lines{
        "; настройки ЕЗУ",
        "[region] ; наш регион",
        "code=99",
        "fund_code=99001",
        "[exchange]",
        "password=старый",
        "diskette_folder=a:\\",
        "[insurers]",
        "56=СМО 56",
        "58=СМО 58",
        "59=СМО 59",
        "60=СМО 60",
        "",
        "[four_section_summary]",
        "ruk0=Иванов И.И.",
    };
    const auto asSaved = [](const QStringList& lines, const QStringList& ends, const QByteArray& start, bool windows) {
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i) text += lines[i] + ends[i % ends.size()];
        return start + (windows ? encode(text, CodePage::Windows1251) : text.toUtf8());
    };
    struct Saved {
        const char* as;
        QStringList ends;
        QByteArray byteOrderMark;
        bool windows;
    };
    for (const auto& [as, ends, byteOrderMark, windows] : {
             Saved{"UTF-8", {"\n"}, {}, false},
             Saved{"UTF-8 with a byte order mark", {"\r\n"}, "\xEF\xBB\xBF", false},
             Saved{"Windows-1251", {"\r\n"}, {}, true},
             Saved{"mixed line ends", {"\r\n", "\n", "\r"}, {}, false},
         }) {
        // Makes the installation in the first round; in later ones it is there already, and only
        // the settings are replaced below.
        ASSERT_EQ(admin(init), 0);
        writeFile(file("ezu.ini"), asSaved(lines, ends, byteOrderMark, windows));
        // A secret, and a setting that init adds because it is missing.
        ASSERT_EQ(admin("secret exchange-password", "новый\n"), 0) << errors.toStdString();
        ASSERT_EQ(admin(init), 0) << errors.toStdString();

        QStringList written = lines;
        written[5] = "password=новый";
        // The added insurer belongs at the end of its section, after "60=СМО 60" at index 11 and
        // before the empty line.
        written.insert(12, "61=СМО 61");
        // Spelt out line by line, because taking ends in turn would shift them after the
        // insertion. In the mixed case the new line copies "\r" from index 11, and the empty line,
        // now at 13, keeps its "\r\n".
        QStringList writtenEnds;
        for (qsizetype i = 0; i < lines.size(); ++i) writtenEnds += ends[i % ends.size()];
        writtenEnds.insert(12, writtenEnds[11]);
        // Compares bytes, so the encoding, the byte order mark and each line end count as well as
        // the text.
        EXPECT_EQ(readFile(file("ezu.ini")), asSaved(written, writtenEnds, byteOrderMark, windows)) << as;
        EXPECT_EQ(exchangePassword(settings()), "новый") << as;
        EXPECT_EQ(settings().text("four_section_summary/ruk0"), "Иванов И.И.") << as;
        EXPECT_EQ(settings().regionCode(), "99") << as;
    }
}

TEST_F(Admin, SaysWhatItDidAndAsksNothingWhenTheInputIsPiped) {
    const QString shownRoot = QDir::toNativeSeparators(root);
    ASSERT_EQ(admin(init), 0);
    // The whole output is compared, so a prompt printed despite the pipe would fail the test.
    EXPECT_EQ(output, "Установка обеих редакций в папке " + shownRoot + " готова.");

    ASSERT_EQ(admin("account --edition mo --login LPU007 --code 57 --name Больница --address Адрес", "secret\n"), 0);
    EXPECT_EQ(output, "Учетная запись LPU007 редакции медицинской организации с кодом 57 записана в установку " +
                          shownRoot + ".");
    ASSERT_EQ(admin("secret payments", "6666\n"), 0);
    EXPECT_EQ(output, "Код доступа payments записан в " + QDir::toNativeSeparators(root + "/ezu.ini") + ".");
    EXPECT_EQ(errors, "");

    EXPECT_NE(admin("secret payments", "\n"), 0);
    EXPECT_EQ(output, "");
}

#ifndef Q_OS_WIN
TEST_F(Admin, AsksForAPasswordTypedAtATerminalAndDoesNotShowIt) {
    ASSERT_EQ(admin(init), 0);
    int terminal = -1;
    // The child gets the new terminal as its standard input, output and error, so to the program
    // it looks like a person's screen.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + "/ezu-admin");
        const QByteArray folder = QFile::encodeName(root);
        execl(program.constData(), program.constData(), "secret", folder.constData(), "payments", nullptr);
        // Reached only if execl failed. _exit leaves at once, without running the test program's
        // own clean-up a second time in the child.
        _exit(127);
    }
    QByteArray shown;
    char buffer[512];
    bool typed = false;
    // Until the program ends and its terminal with it; a program that waits on is ended after the patience of tests.
    pollfd output{terminal, POLLIN, 0};
    bool waitedInVain = false;
    for (;;) {
        // Typed only once the prompt is out, when the terminal no longer echoes.
        if (!typed && shown.contains("Enter")) typed = write(terminal, "6666\n", 5) == 5;
        waitedInVain = poll(&output, 1, patienceMs) == 0;
        const ssize_t got = waitedInVain ? 0 : read(terminal, buffer, sizeof buffer);
        // When the program has ended, Linux reports a read error here rather than an end of file;
        // both leave the loop.
        if (got <= 0) break;
        shown.append(buffer, got);
    }
    // Otherwise waitpid below would block for as long as the program waits.
    if (waitedInVain) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Only after the program has ended, since closing this end earlier would hang up its terminal
    // and could kill it.
    close(terminal);
    EXPECT_FALSE(waitedInVain) << "no end after " << patienceMs / 1000 << " s: " << shown.toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Наберите код доступа payments"));
    // The terminal would have echoed the digits into `shown` had the program left echo on.
    EXPECT_FALSE(shown.contains("6666"));
    EXPECT_TRUE(isAccessCode(settings(), AccessCode::Payments, "6666"));
}
#endif

#ifndef Q_OS_WIN
/// What a program at the other end of `terminal` writes, until `seen` holds or the program has ended and said all.
QByteArray readTerminalUntil(int terminal, pid_t program, const std::function<bool(const QByteArray&)>& seen) {
    // Now and then it looks whether the program has ended.
    constexpr qint64 stepMs = 100;
    // The caller may hold the terminal's other end open, and then reading never reports an end. So
    // the program itself is asked, but only after a step without output, when what it wrote has
    // been read.
    QByteArray shown;
    char buffer[512];
    for (const QDeadlineTimer patience(patienceMs); !seen(shown) && !patience.hasExpired();) {
        pollfd ready{terminal, POLLIN, 0};
        // The shorter of the two, so that the last step does not outlast the patience.
        if (poll(&ready, 1, int(std::min(stepMs, patience.remainingTime()))) > 0) {
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0) shown.append(buffer, got);
        } else if (siginfo_t ended{};
                   waitid(P_PID, program, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid) {
            break;
        }
    }
    return shown;
}

TEST_F(Admin, TheTerminalShowsTypingAgainWhenCtrlCEndsThePasswordPrompt) {
    ASSERT_EQ(admin(init), 0);
    // The test keeps the terminal's other end open, to see how the program leaves it.
    int terminal = -1, typingEnd = -1;
    // Unlike forkpty, this hands the test both ends; the terminal's modes can then be read after
    // the program is gone.
    ASSERT_EQ(openpty(&terminal, &typingEnd, nullptr, nullptr, nullptr), 0);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + "/ezu-admin");
    const QByteArray folder = QFile::encodeName(root);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(terminal);
        // Makes this the controlling terminal of a new session; without that, Ctrl+C would send
        // the program no signal.
        if (login_tty(typingEnd) != 0) _exit(127);
        execl(program.constData(), program.constData(), "secret", folder.constData(), "payments", nullptr);
        _exit(127);
    }
    const QByteArray prompt =
        readTerminalUntil(terminal, child, [](const QByteArray& shown) { return shown.contains("Enter"); });
    ASSERT_TRUE(prompt.contains("Наберите код доступа payments")) << prompt.toStdString();
    // Taken while the program waits at its prompt, when echo should be off.
    termios whilePrompting{};
    tcgetattr(typingEnd, &whilePrompting);
    // Two digits and then Ctrl+C, which the terminal turns into SIGINT; no line end is sent, so
    // the code is never complete.
    ASSERT_EQ(write(terminal, "66\x03", 3), 3);
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
    termios after{};
    // Has to come after the program's end and before the terminal is closed.
    tcgetattr(typingEnd, &after);
    close(terminal);
    close(typingEnd);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    // Checked only now, so that a failure here leaves neither an open terminal nor a running
    // program.
    ASSERT_TRUE(ended) << "no end after " << patienceMs / 1000 << " s";
    EXPECT_FALSE(whilePrompting.c_lflag & ECHO);
    // The program must die of the signal itself, not exit with a code of its own, so that a
    // calling shell sees the interruption.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_FALSE(isAccessCode(settings(), AccessCode::Payments, "66"));
}
#endif

TEST_F(Admin, TheSampleIsReadableByOthersAndNeverReplacesData) {
    ASSERT_EQ(admin("sample --edition fund --organisations 14 --periods 3"), 0);
    // Table names are put in small letters, as the files may be spelt either way. The three
    // periods are quarters in a row, across the turn of the year.
    EXPECT_EQ(runPython(R"(
import dbfread, pathlib, sys
tables = {p.stem.lower(): list(dbfread.DBF(p, lowernames=True)) for p in pathlib.Path(sys.argv[1]).rglob("*.[dD][bB][fF]")}
print(len(tables["f14_lpu"]), sorted({r["god_0"] + "/" + r["mes_0"] for r in tables["med14_s"]})))",
                        {root}),
              "14 ['2019/12', '2020/3', '2020/6']\n");
    EXPECT_TRUE(findAccount(table(accountsFile), Edition::Fund, "TFOMSV", "12345"));

    EXPECT_NE(admin("sample --edition fund"), 0);
    // Still the 14 asked for at first, so the refused run has not replaced the table.
    EXPECT_EQ(table("f14_lpu.dbf").size(), 14);
}

TEST(SampleRegion, TheLargestHasACodeForEveryOrganisation) {
    QSet<QString> codes;
    // A set drops repeats, so two organisations with one code would bring the count below 1700.
    for (const auto& organisation : admin::sample::inventRegion(1700, 1).organisations) codes << organisation.code;
    EXPECT_EQ(codes.size(), 1700);
}

}  // namespace
}  // namespace ezu
