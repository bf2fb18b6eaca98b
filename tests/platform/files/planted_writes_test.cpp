#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "support/testing.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// Another user who may write a folder of the user's can put anything in the place of a file that the program writes,
// or a link among the folders on its way.
namespace ezu {
namespace {

bool isWindows() {
    return QDir::separator() == '\\';
}

bool isRoot() {
    return !isWindows() && runTool("/usr/bin/id", {"-u"}).trimmed() == "0";
}

/// What can stand in the place of a file that the program is about to write.
enum class Standing { LinkOut, DanglingLink, Folder, Pipe, Socket, ReadOnlyFile };

const char* nameOf(Standing standing) {
    return std::array{"a link to a file outside", "a dangling link", "a folder", "a pipe", "a socket",
                      "a read-only file"}[int(standing)];
}

#ifndef _WIN32
/// Exchanges the two names in one step, so that each always names one of the two.
void exchange(const QString& one, const QString& other) {
    syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(one).constData(), AT_FDCWD, QFile::encodeName(other).constData(),
            RENAME_EXCHANGE);
}
#endif

class PlantedWrites : public testing::Test {
protected:
    void SetUp() override {
        makeFolder(at("outside"));
        writeFile(outside, "theirs");
    }

    QString at(const QString& name) const { return base.filePath(name); }

    /// Puts `standing` at `path` where this system can make it: Linux makes all, Wine the folder and the read-only
    /// file.
    bool plant(Standing standing, const QString& path) const {
        switch (standing) {
            case Standing::LinkOut: return plantAt(Plant::LinkOut, path, outside, missing);
            case Standing::DanglingLink: return plantAt(Plant::DanglingLink, path, outside, missing);
            case Standing::Folder: return plantAt(Plant::Folder, path, outside, missing);
            case Standing::Pipe: return plantAt(Plant::Pipe, path, outside, missing);
            case Standing::ReadOnlyFile:
                writeFile(path, "read-only");
                return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            case Standing::Socket: return makeSocket(path);
        }
        return false;
    }

    /// What stood at `path` stands there still, unless it was a file that the user was free to replace.
    static void expectStanding(Standing standing, const QString& path, bool refused) {
        const QFileInfo entry(path);
        switch (standing) {
            case Standing::LinkOut:
            case Standing::DanglingLink: EXPECT_TRUE(entry.isSymbolicLink()); break;
            case Standing::Folder: EXPECT_TRUE(entry.isDir()); break;
            case Standing::Pipe:
            case Standing::Socket: EXPECT_TRUE(entry.exists() && !entry.isFile() && !entry.isDir()); break;
            case Standing::ReadOnlyFile: EXPECT_EQ(readFile(path) == "read-only", refused); break;
        }
    }

    void expectNothingWrittenOutside() const {
        EXPECT_EQ(readFile(outside), "theirs");
        EXPECT_FALSE(QFileInfo::exists(missing));
    }

    QTemporaryDir base;
    const QString outside = at("outside/theirs.txt");
    const QString missing = at("outside/missing.txt");
};

// Each way of writing a file refuses whatever stands in its place but a plain file that the user may write, names it,
// and writes nothing where a link leads. Root may write any file, so only its read-only file is replaced.
TEST_F(PlantedWrites, AFileIsMadeOnlyWhereNothingOrAPlainFileThatTheUserMayWriteStands) {
    const QString link = "на месте файла ссылка, которая может вести в чужой файл. Удалите ее и повторите.";
    const QString special = "на месте файла канал, сокет или устройство. Удалите или переименуйте его и повторите.";
    const std::pair<Standing, QString> refusals[]{
        {Standing::LinkOut, link},
        {Standing::DanglingLink, link},
        {Standing::Folder, "на месте файла папка. Удалите или переименуйте ее и повторите."},
        {Standing::Pipe, special},
        {Standing::Socket, special},
        {Standing::ReadOnlyFile, isRoot()
                                     ? QString()
                                     : "файл защищен от записи или закрыт для вас" +
                                           (isWindows() ? QString() : " (его владелец — " + ownerOf(outside) + ")") +
                                           ". Снимите защиту или попросите владельца открыть его вам и повторите."},
    };
    writeFile(at("source.dbf"), "copied");
    const std::pair<const char*, std::function<void(const QString&)>> writes[]{
        {"writeFile", [](const QString& path) { writeFile(path, "new"); }},
        {"writeOwnersFile", [](const QString& path) { writeOwnersFile(path, "new"); }},
        {"copyFile", [&](const QString& path) { copyFile(at("source.dbf"), path); }},
        {"FilledFile", [](const QString& path) { FilledFile(path, "new").place(); }},
    };
    for (const auto& [standing, refusal] : refusals) {
        for (const auto& [way, write] : writes) {
            SCOPED_TRACE(std::string(way) + " onto " + nameOf(standing));
            const QString path = at("table.dbf");
            if (!plant(standing, path)) {
                EXPECT_TRUE(isWindows());
                continue;
            }
            const QString failure = failureOf([&] { write(path); });
            EXPECT_EQ(failure, refusal.isEmpty()
                                   ? QString()
                                   : "Файл " + QDir::toNativeSeparators(path) + " не удалось записать: " + refusal);
            expectStanding(standing, path, !refusal.isEmpty());
            EXPECT_THAT(listFiles(base.path(), "*.ezu-unfinished"), testing::IsEmpty());
            expectNothingWrittenOutside();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }
}

/// A link made by the user `owner` (root may give it to any), in a folder of another.
void chownLink(const QString& link, const QString& owner) {
    runTool("/bin/chown", {"-h", owner, link});
}

// A link among the folders of a path leads a write on only where the user, the administrator or the owner of the
// folder that it stands in put it there: the administrator's link from INP to a shared exchange folder keeps working,
// but one that another member of the group put into the user's folder leads nowhere.
TEST_F(PlantedWrites, ALinkOnAFilesWayIsFollowedOnlyWhereItsOwnerIsTrusted) {
    if (!isRoot()) GTEST_SKIP() << "only root gives a link to another user";
    makeFolder(at("installation"));
    makeFolder(at("outside/ARX"));
    runTool("/bin/chown", {"50001", at("installation")});
    runTool("/bin/chmod", {"777", at("installation")});
    linkFolder(at("outside"), at("installation/INP"));
    const QString written = at("installation/INP/ARX/F14R01_00.ZIP");
    const struct {
        const char* owner;
        bool followed;
    } cases[]{{"0", true}, {"50001", true}, {"50002", false}};
    for (const auto& [owner, followed] : cases) {
        SCOPED_TRACE(std::string("a link of ") + owner);
        chownLink(at("installation/INP"), owner);
        const QString refusal =
            "не удалось записать: папка " + at("installation/INP") +
            " на пути к нему — ссылка другого пользователя, которая может вести в чужую папку. Программа следует "
            "только ссылкам, которые поставили вы, администратор или владелец папки, где стоит ссылка. Поставьте на "
            "ее место папку или попросите владельца поставить ссылку и повторите.";
        EXPECT_EQ(failureOf([&] { writeFile(written, "package"); }),
                  followed ? QString() : "Файл " + written + ' ' + refusal);
        EXPECT_EQ(fileExists(at("outside/ARX/F14R01_00.ZIP")), followed);
        const QString folderRefusal = failureOf([&] { makeFolder(at("installation/INP/new")); });
        if (followed) {
            EXPECT_EQ(folderRefusal, QString());
        } else {
            // The folder that the link stands in place of, not one on its way.
            EXPECT_EQ(folderRefusal, "Папку " + at("installation/INP/new") + " не удалось создать: папка " +
                                         at("installation/INP") + refusal.section(" на пути к нему", 1));
        }
        EXPECT_EQ(QFileInfo(at("outside/new")).isDir(), followed);
        EXPECT_EQ(obstacleAt(written).isEmpty(), followed);
        QFile::remove(at("outside/ARX/F14R01_00.ZIP"));
        QDir(at("outside/new")).removeRecursively();
    }
    // Never a link in a file's own place, whoever put it there.
    runTool("/bin/ln", {"-s", outside, at("installation/own.dbf")});
    EXPECT_THAT(failureOf([&] { writeFile(at("installation/own.dbf"), "new"); }), HasText("на месте файла ссылка"));
    expectNothingWrittenOutside();
}

// A folder is made only in a folder reached, never where a link in its place leads, and the refusal says what stands
// there: no link that leads to a file is called one that leads nowhere, and no pipe a file.
TEST_F(PlantedWrites, AFolderIsNeverMadeWhereSomethingElseStandsAndTheRefusalSaysWhat) {
    const struct {
        Standing standing;
        QString refusal;
    } cases[]{
        {Standing::DanglingLink, "— ссылка, которая никуда не ведет. Удалите ее и повторите."},
        {Standing::LinkOut, "— ссылка не на папку, а на файл. Удалите ее и повторите."},
        {Standing::Pipe, "не папка, а канал, сокет или устройство. Удалите или переименуйте его и повторите."},
        {Standing::ReadOnlyFile, "не папка, а файл. Удалите или переименуйте его и повторите."},
    };
    for (const auto& [standing, refusal] : cases) {
        SCOPED_TRACE(nameOf(standing));
        const QString printed = at("printed");
        if (!plant(standing, printed)) {
            EXPECT_TRUE(isWindows());
            continue;
        }
        EXPECT_EQ(failureOf([&] { makeFolder(at("printed/2020")); }),
                  "Папку " + QDir::toNativeSeparators(at("printed/2020")) +
                      " не удалось создать: " + QDir::toNativeSeparators(printed) + " " + refusal);
        EXPECT_EQ(failureOf([&] { makeFolder(printed); }),
                  "Папку " + QDir::toNativeSeparators(printed) +
                      " не удалось создать: " + QDir::toNativeSeparators(printed) + " " + refusal);
        expectNothingWrittenOutside();
        QFile::setPermissions(printed, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(printed);
    }
}

// A folder closed to the user is named as closed, not taken for a file in the way.
TEST_F(PlantedWrites, AFolderInAFolderClosedToTheUserIsRefusedAsClosed) {
    if (isWindows() || isRoot()) GTEST_SKIP() << "root may look into any folder, and Wine into any";
    makeFolder(at("closed"));
    QFile::setPermissions(at("closed"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(failureOf([&] { makeFolder(at("closed/inner/2020")); }),
              "Папку " + at("closed/inner/2020") + " не удалось создать: нет доступа к папке " + at("closed") +
                  ". Проверьте права доступа к ней или попросите владельца открыть ее вам и повторите.");
    QFile::setPermissions(at("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

#ifndef _WIN32
// A pipe swapped in between the check of the name and the open is caught on the open file, and no read takes it for an
// empty file: every read gives the file whole or names the pipe.
TEST_F(PlantedWrites, APipeSwappedInAfterTheNameWasCheckedIsNeverReadAsAFile) {
    const QString path = at("med14_s.dbf"), swapped = at("swapped");
    writeFile(path, "table");
    ASSERT_TRUE(plant(Standing::Pipe, swapped));
    std::atomic<bool> reading = true;
    std::thread swapper([&] {
        while (reading) exchange(path, swapped);
    });
    int caught = 0;
    bool emptyRead = false;
    waitUntil([&] {
        const QString failure = failureOf([&] { emptyRead = emptyRead || readFile(path).isEmpty(); });
        caught += failure.contains("на месте файла канал");
        return emptyRead || caught >= 20;
    });
    reading = false;
    swapper.join();
    EXPECT_FALSE(emptyRead);
    EXPECT_GE(caught, 20);
}

// A link swapped in and out of a file's place while it is written and replaced never leads the write, nor the access
// that the file takes, into the file that it points to.
TEST_F(PlantedWrites, ALinkSwappedInWhileAFileIsReplacedGetsNothing) {
    const QString path = at("med14_s.dbf"), swapped = at("swapped");
    QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner);
    const QFileDevice::Permissions accessOutside = QFile::permissions(outside);
    writeFile(path, "table");
    QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
    ASSERT_TRUE(plant(Standing::LinkOut, swapped));
    std::atomic<bool> writing = true;
    std::thread swapper([&] {
        while (writing) exchange(path, swapped);
    });
    for (int round = 0; round < 500; ++round) failureOf([&] { writeFile(path, "table"); });
    writing = false;
    swapper.join();
    expectNothingWrittenOutside();
    EXPECT_EQ(QFile::permissions(outside), accessOutside);
}
#endif

}  // namespace
}  // namespace ezu
