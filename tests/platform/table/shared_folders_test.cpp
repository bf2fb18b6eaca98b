#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

// Users of one machine, and installations that share a folder, with the database as the start takes it.
namespace ezu {
namespace {

bool isWindows() {
    return QDir::separator() == '\\';
}

/// A start of ezu-take-database of its own, which takes the database, then moves files with commits as told.
class Start {
public:
    /// `command` runs the program, maybe as another user; `environment` is added to this program's own.
    explicit Start(QStringList command, const QStringList& environment = {}) {
        QProcessEnvironment added = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : environment) added.insert(variable.section('=', 0, 0), variable.section('=', 1));
        process_.setProcessEnvironment(added);
        const QString program = command.takeFirst();
        startProgram(process_, program, command);
    }
    ~Start() {
        process_.closeWriteChannel();
        process_.waitForFinished(patienceMs);
    }

    /// Its next line: "taken", "moved" or a refusal; empty if it ended first.
    QString answer() {
        while (!process_.canReadLine() && process_.waitForReadyRead(patienceMs)) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    /// Its next line once it is there, else empty at once.
    QString answerIfAny() {
        process_.waitForReadyRead(0);
        return process_.canReadLine() ? QString::fromUtf8(process_.readLine()).trimmed() : QString();
    }

    bool runs() const { return process_.state() != QProcess::NotRunning; }

    void move(const QString& from, const QString& to) { process_.write(("move " + from + ' ' + to + '\n').toUtf8()); }

    /// Lets it go on where it waits for the next step.
    void goOn() { process_.write("\n"); }

    /// The code it ended with.
    int end() {
        process_.closeWriteChannel();
        process_.waitForFinished(patienceMs);
        return process_.exitCode();
    }

    void kill() {
        process_.kill();
        process_.waitForFinished(patienceMs);
    }

private:
    QProcess process_;
};

constexpr int group = 50000;
const QString strict = "50001", relaxed = "50002";

/// A machine of users of the group `group`, and a folder that they may enter, for their databases.
class SharedMachine : public testing::Test {
protected:
    void SetUp() override {
        if (isWindows()) GTEST_SKIP() << "Windows has no umask: a new file takes its folder's access list";
        if (runTool("/usr/bin/id", {"-u"}).trimmed() != "0") GTEST_SKIP() << "only root starts programs as others";
        QFile::setPermissions(base.path(), QFile::permissions(base.path()) | QFile::ExeOther);
        // The others run a copy where they may reach it: the build may lie in a folder that only root may enter.
        makeFolder(at("programs"));
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/ezu-take-database", program));
    }

    QString at(const QString& name) const { return base.filePath(name); }

    /// The folder, shared by the group as an administrator shares it: the group may read and write it, and what is
    /// made in it belongs to the group.
    void share(const QString& name) const {
        makeFolder(at(name));
        runTool("/bin/chown", {"0:" + QString::number(group), at(name)});
        runTool("/bin/chmod", {"2770", at(name)});
    }

    /// The command that starts ezu-take-database on the database `folder` as `user` of the group, with `umask`.
    QStringList as(const QString& user, const QString& folder, const QString& umask = "022") const {
        return {"/usr/bin/setpriv",
                "--reuid=" + user,
                "--regid=" + QString::number(group),
                "--clear-groups",
                "/bin/sh",
                "-c",
                "umask " + umask + " && exec \"$0\" \"$@\"",
                program,
                folder};
    }

    QTemporaryDir base;
    const QString program = at("programs/ezu-take-database");
};

// Each user of the group has a umask of their own: 077 closes what they make to everyone else, 022 to the group's
// writes. Whoever starts first, the files that either makes in the database take the folder's access.
TEST_F(SharedMachine, UsersOfOneDatabaseWithStrictAndRelaxedUmasksEachTakeItWhenNobodyHoldsIt) {
    const QString alreadyOpen = "уже открыта в другом окне программы";
    for (const bool strictFirst : {true, false}) {
        SCOPED_TRACE(strictFirst ? "umask 077 first" : "umask 022 first");
        const QString database = strictFirst ? "strict-first" : "relaxed-first";
        share(database);
        const QString folder = at(database);
        const QStringList first = strictFirst ? as(strict, folder, "077") : as(relaxed, folder);
        const QStringList second = strictFirst ? as(relaxed, folder) : as(strict, folder, "077");
        Start holder(first);
        ASSERT_EQ(holder.answer(), "taken");
        EXPECT_THAT(Start(second).answer(), HasText(alreadyOpen));
        holder.kill();
        Start next(second);
        EXPECT_EQ(next.answer(), "taken");
        EXPECT_THAT(Start(first).answer(), HasText(alreadyOpen));
        next.kill();
        EXPECT_EQ(Start(first).answer(), "taken");
    }

    // Killed in a save, as the package's load writes its copy into the archive: the journal and the unfinished copy
    // stay, and the next user's start takes the save back.
    for (const QString name : {"killed", "killed/INP", "killed/INP/ARX"}) share(name);
    writeFile(at("killed/INP/F14R01_00.ZIP"), "package");
    // As a user of the group put it there.
    runTool("/bin/chmod", {"660", at("killed/INP/F14R01_00.ZIP")});
    // It has started before, and made its identity then.
    ASSERT_EQ(Start(as(relaxed, at("killed"))).answer(), "taken");
    {
        Start saving(as(strict, at("killed"), "077"), {"EZU_TEST_KILLED_AT_RENAME=2"});
        ASSERT_EQ(saving.answer(), "taken");
        saving.move("INP/F14R01_00.ZIP", "INP/ARX/F14R01_00.ZIP");
        EXPECT_EQ(saving.end(), 9);
    }
    ASSERT_TRUE(fileExists(at("killed/ezu.journal")));
    ASSERT_EQ(QDir(at("killed/INP/ARX")).entryList(QDir::Files).size(), 1u);
    EXPECT_EQ(Start(as(relaxed, at("killed"))).answer(), "taken");
    EXPECT_EQ(readFile(at("killed/INP/F14R01_00.ZIP")), "package");
    EXPECT_THAT(QDir(at("killed")).entryList(QDir::Files), testing::ElementsAre("ezu.lock"));
    EXPECT_THAT(QDir(at("killed/INP/ARX")).entryList(QDir::Files), testing::IsEmpty());
}

// A database folder that the user may read but not write, with its lock there already: the start takes it, and a
// commit says that no file can be made in that folder, rather than name the journal that it would have made.
TEST_F(SharedMachine, ACommitInAFolderClosedToTheUsersWritesNamesTheFolder) {
    makeFolder(at("closed/INP"));
    writeFile(at("closed/ezu.lock"), {});
    writeFile(at("closed/INP/F14R01_00.ZIP"), "package");
    runTool("/bin/chmod", {"-R", "a+rX,go-w", at("closed")});
    // The package is the user's to move, but for the folder.
    runTool("/bin/chmod", {"a+w", at("closed/INP"), at("closed/INP/F14R01_00.ZIP")});
    Start start(as(relaxed, at("closed")));
    ASSERT_EQ(start.answer(), "taken");
    start.move("INP/F14R01_00.ZIP", "F14R01_00.ZIP");
    EXPECT_EQ(start.answer(), "Не удалось записать в папку " + at("closed") +
                                  ": нет права создавать в ней файлы. Проверьте права доступа к папке и повторите.");
    EXPECT_THAT(QDir(at("closed")).entryList(QDir::Files), testing::ElementsAre("ezu.lock"));
    EXPECT_EQ(readFile(at("closed/INP/F14R01_00.ZIP")), "package");
}

/// The command that starts ezu-take-database on the database `folder`, on a machine named `name`, with the folder at
/// `place`, where another start may have another folder: as on a machine of its own, or in a container.
QStringList onMachine(const QString& name, const QString& folder, const QString& place, const QString& program) {
    return {"/usr/bin/unshare",
            "--uts",
            "--mount",
            "/bin/sh",
            "-c",
            "hostname \"$1\" && mount --bind \"$2\" \"$3\" && exec \"$0\" \"$3\"",
            program,
            name,
            folder,
            place};
}

/// The files that cut-short writes left in the folder.
QStringList unfinishedIn(const QString& folder) {
    return QDir(folder).entryList({"*.ezu-unfinished"}, QDir::Files);
}

// Installations whose machines have one name, with their databases at one path (images cloned without a rename,
// containers all named alike), share INP through a link. What a kill of one left in INP/ARX nobody writes any more: the
// other's next start removes it.
TEST_F(SharedMachine, WhatAKillLeftInAFolderOfTwoInstallationsOfOneMachineNameAndPathGoesAtEithersStart) {
    // A root entered by chroot, whose own root is no mount point, gives no mount namespace of its own.
    QProcess machine;
    machine.start("/usr/bin/unshare", {"--uts", "--mount", "/bin/true"});
    if (!machine.waitForFinished(patienceMs) || machine.exitStatus() != QProcess::NormalExit ||
        machine.exitCode() != 0) {
        GTEST_SKIP() << "this system gives no machine name and mounts of their own";
    }
    const QString place = at("ezu");
    for (const QString name : {"ezu", "first", "second", "shared/ARX"}) makeFolder(at(name));
    for (const QString database : {"first", "second"}) linkFolder(at("shared"), at(database + "/INP"));
    const auto start = [&](const QString& database, const QStringList& environment = {}) {
        return std::make_unique<Start>(onMachine("localhost", at(database), place, program), environment);
    };
    ASSERT_EQ(start("first")->answer(), "taken");
    writeFile(at("shared/F14R01_00.ZIP"), "package");
    {
        const auto saving = start("first", {"EZU_TEST_KILLED_AT_RENAME=2"});
        ASSERT_EQ(saving->answer(), "taken");
        saving->move("INP/F14R01_00.ZIP", "INP/ARX/F14R01_00.ZIP");
        EXPECT_EQ(saving->end(), 9);
    }
    ASSERT_EQ(unfinishedIn(at("shared/ARX")).size(), 1);
    EXPECT_EQ(start("second")->answer(), "taken");
    EXPECT_THAT(unfinishedIn(at("shared/ARX")), testing::IsEmpty());
    EXPECT_EQ(readFile(at("shared/F14R01_00.ZIP")), "package");
}

// An earlier version made the lock under the umask of its first user: closed to everyone else, who could then never
// take the database, though nobody held it. Such a start says whose the file is, and that user's next start opens it.
TEST_F(SharedMachine, ALockClosedToOthersNamesItsOwnerUntilTheOwnersStartOpensIt) {
    share("db");
    const QString lock = at("db/ezu.lock");
    writeFile(lock, {});
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner);
    runTool("/bin/chown", {"nobody", lock});
    EXPECT_EQ(Start(as(relaxed, at("db"))).answer(),
              "Файл " + lock +
                  " не удалось открыть: он закрыт для всех, кроме пользователя nobody. Пусть nobody запустит "
                  "программу, и она откроет файл всем, кому открыта папка базы данных; или администратор даст вам "
                  "право читать этот файл.");
    EXPECT_EQ(Start(as("nobody", at("db"))).answer(), "taken");
    EXPECT_EQ(Start(as(relaxed, at("db"))).answer(), "taken");
}

// A pipe or a device has no lock of a file to give, and a link may lead anywhere: each is named, as a folder in the
// lock's place is.
TEST(LockOfADatabase, APipeADeviceOrALinkInPlaceOfTheLockIsSaidPlainly) {
    if (isWindows()) GTEST_SKIP() << "a folder of Windows holds no pipe, and a link to a device is made by no user";
    const QTemporaryDir folder;
    const QString lock = folder.filePath("ezu.lock");
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "link to /dev/null");
        QFile::remove(lock);
        if (pipe) {
            runTool("/usr/bin/mkfifo", {lock});
        } else {
            ASSERT_TRUE(QFile::link("/dev/null", lock));
        }
        Storage storage;
        EXPECT_EQ(
            failureOf([&] { storage.acquire(folder.path()); }),
            "Файл " + lock +
                (pipe ? " не удалось открыть: на месте файла канал, сокет или устройство. Удалите или переименуйте "
                        "его и повторите."
                      : " не удалось открыть: на месте файла ссылка, которая может вести в чужой файл. Удалите "
                        "ее и повторите."));
    }
}

// Two installations whose INP is one folder, linked into each: while one loads a package after another, moving each
// into INP/ARX, the other starts over and over, and no load fails.
TEST(SharedExchangeFolder, AStartOfOneInstallationNeverBreaksTheOthersLoad) {
    QTemporaryDir outer;
    const auto at = [&](const QString& name) { return outer.filePath(name); };
    makeFolder(at("shared/ARX"));
    for (const QString database : {"first", "second"}) {
        makeFolder(at(database));
        linkFolder(at("shared"), at(database + "/INP"));
    }
    const QByteArray package(4 << 20, 'p');
    int starts = 0;
    for (int round = 0; round < 8; ++round) {
        const QString loading = round % 2 ? "first" : "second", starting = round % 2 ? "second" : "first";
        const QString name = QString("F14R%1_00.ZIP").arg(round, 2, 10, QChar('0'));
        writeFile(at("shared/" + name), package);
        Start loader({QCoreApplication::applicationDirPath() + "/ezu-take-database", at(loading)});
        ASSERT_EQ(loader.answer(), "taken");
        loader.move("INP/" + name, "INP/ARX/" + name);
        QString answer;
        while (answer.isEmpty() && loader.runs()) {
            Storage storage;
            storage.acquire(at(starting));
            ++starts;
            answer = loader.answerIfAny();
        }
        if (answer.isEmpty()) answer = loader.answer();
        EXPECT_EQ(answer, "moved") << name.toStdString();
        EXPECT_EQ(readFile(at("shared/ARX/" + name)), package);
    }
    EXPECT_THAT(QDir(at("shared")).entryList(QDir::Files), testing::IsEmpty());
    EXPECT_THAT(QDir(at("shared/ARX")).entryList(QDir::Files), testing::SizeIs(8));
    RecordProperty("starts", starts);
}

/// A copy of the installation `from` at `to`, as an administrator sets up a second machine: every file, the identity
/// that an earlier version kept in its database folder included, and INP as the link to the shared `exchange` folder
/// that it is. Wine shows a link made on Linux as a plain folder.
void copyInstallation(const QString& from, const QString& to, const QString& exchange) {
    makeFolder(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString copy = QDir(to).filePath(entry.fileName());
        if (entry.fileName() == "INP") {
            linkFolder(exchange, copy);
        } else {
            ASSERT_TRUE(entry.isFile()) << entry.filePath().toStdString();
            copyFile(entry.filePath(), copy);
        }
    }
}

// A second machine is set up by copying an installation; both share INP through a link. A start of the copy while the
// original's load writes in INP/ARX leaves that write be, and the load ends well; what a kill of the original left
// there, the copy's next start removes.
TEST(SharedExchangeFolder, ACopyOfAnInstallationRemovesOnlyTheWritesThatNoProgramWrites) {
    QTemporaryDir outer;
    const auto at = [&](const QString& name) { return outer.filePath(name); };
    const QString program = QCoreApplication::applicationDirPath() + "/ezu-take-database";
    makeFolder(at("shared/ARX"));
    makeFolder(at("original"));
    linkFolder(at("shared"), at("original/INP"));
    // As an earlier version made it at the original's first start.
    writeFile(at("original/ezu.installation"), "0f5c3a4e-8d2b-4e61-9a7c-2b1d6e9f0a38\n");
    ASSERT_EQ(Start({program, at("original")}).answer(), "taken");
    copyInstallation(at("original"), at("copy"), at("shared"));

    writeFile(at("shared/F14R01_00.ZIP"), "package");
    {
        // Stopped as it is about to give the new file in INP/ARX its name.
        Start loading({program, at("original")}, {"EZU_TEST_PAUSED_AT_RENAME_TO=F14R01_00.ZIP"});
        ASSERT_EQ(loading.answer(), "taken");
        loading.move("INP/F14R01_00.ZIP", "INP/ARX/F14R01_00.ZIP");
        ASSERT_EQ(loading.answer(), "renaming");
        ASSERT_EQ(unfinishedIn(at("shared/ARX")).size(), 1);
        EXPECT_EQ(Start({program, at("copy")}).answer(), "taken");
        EXPECT_EQ(unfinishedIn(at("shared/ARX")).size(), 1);
        loading.goOn();
        EXPECT_EQ(loading.answer(), "moved");
    }
    EXPECT_EQ(readFile(at("shared/ARX/F14R01_00.ZIP")), "package");

    writeFile(at("shared/F14R02_00.ZIP"), "second package");
    {
        Start killed({program, at("original")}, {"EZU_TEST_KILLED_AT_RENAME=2"});
        ASSERT_EQ(killed.answer(), "taken");
        killed.move("INP/F14R02_00.ZIP", "INP/ARX/F14R02_00.ZIP");
        EXPECT_EQ(killed.end(), 9);
    }
    ASSERT_EQ(unfinishedIn(at("shared/ARX")).size(), 1);
    EXPECT_EQ(Start({program, at("copy")}).answer(), "taken");
    EXPECT_THAT(unfinishedIn(at("shared/ARX")), testing::IsEmpty());
    EXPECT_THAT(QDir(at("shared/ARX")).entryList(QDir::Files), testing::ElementsAre("F14R01_00.ZIP"));
}

}  // namespace
}  // namespace ezu
