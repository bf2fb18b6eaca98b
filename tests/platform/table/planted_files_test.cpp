#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// Any member of a shared database's group may put another file in the place of one of the program's.
namespace ezu {
namespace {

bool isWindows() {
    return QDir::separator() == '\\';
}

/// A database folder, and beside it another user's file, private to them, and the name of one that does not exist.
class PlantedFiles : public testing::Test {
protected:
    void SetUp() override {
        makeFolder(database);
        makeTheirs("theirs");
    }

    /// The other user's file, which only root can give to another.
    void makeTheirs(const QByteArray& content) {
        writeFile(theirs, content);
        if (!isWindows() && runTool("/usr/bin/id", {"-u"}).trimmed() == "0") {
            runTool("/bin/chown", {"50001", theirs});
            runTool("/bin/chmod", {"600", theirs});
        }
        theirsHolds = content;
        accessOfTheirs = QFile::permissions(theirs);
    }

    /// Puts the plant in the place of `name` in the database folder, where this system can make it: Linux makes all.
    bool plant(Plant plant, const QString& name) const {
        const bool made = plantAt(plant, in(name), theirs, missing);
        EXPECT_TRUE(made || isWindows());
        return made;
    }

    /// Neither the other user's file nor the missing one was written.
    void expectNothingWrittenOutside() const {
        EXPECT_EQ(readFile(theirs), theirsHolds);
        EXPECT_EQ(QFile::permissions(theirs), accessOfTheirs);
        EXPECT_FALSE(QFileInfo::exists(missing));
    }

    QString in(const QString& name) const { return database + '/' + name; }

    QTemporaryDir base;
    const QString database = base.filePath("bd_f14");
    const QString theirs = base.filePath("theirs.txt");
    const QString missing = base.filePath("missing.txt");
    QByteArray theirsHolds;
    QFileDevice::Permissions accessOfTheirs;
};

// The lock is refused where a link, a pipe or a folder stands: each start says so, and nothing is made or taken
// elsewhere. A hard link is a name of a file, and the lock neither writes into it nor narrows who may read it, as it
// narrows itself to the readers of private accounts.
TEST_F(PlantedFiles, TheLockIsTakenOnlyInAPlainFileAndNoneIsMadeWhereALinkLeads) {
    const QString lock = in("ezu.lock");
    const QString accounts = in("pass_f14.dbf");
    writeFile(accounts, "accounts");
    QFile::setPermissions(accounts, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(theirs, QFile::permissions(theirs) | QFile::ReadGroup | QFile::ReadOther);
    accessOfTheirs = QFile::permissions(theirs);
    const QString link =
        "не удалось открыть: на месте файла ссылка, которая может вести в чужой файл. Удалите ее и "
        "повторите.";
    const QString refusals[] = {
        link,
        link,
        {},
        "не удалось открыть: на месте файла канал, сокет или устройство. Удалите или переименуйте его и повторите.",
        "не удалось открыть: на месте файла папка. Удалите или переименуйте ее и повторите.",
    };
    for (const Plant kind : allPlants) {
        SCOPED_TRACE(nameOf(kind));
        if (!plant(kind, "ezu.lock")) continue;
        const QString refusal = refusals[int(kind)];
        Storage storage;
        EXPECT_EQ(failureOf([&] { storage.acquire(database, {accounts}); }),
                  refusal.isEmpty() ? QString() : "Файл " + QDir::toNativeSeparators(lock) + ' ' + refusal);
        storage.release();
        expectNothingWrittenOutside();
        QDir(lock).removeRecursively();
        QFile::remove(lock);
    }
}

bool isLink(Plant plant) {
    return plant == Plant::LinkOut || plant == Plant::DanglingLink;
}

// The identity, the journal and a table changed in place are the database's own files: whatever stood in their place,
// the start goes on and the commit writes no byte elsewhere.
TEST_F(PlantedFiles, TheIdentityTheJournalAndATableAreWrittenOnlyInTheFolder) {
    const Schema schema = Schema().text("n4", 2);
    const QString table = in("codes.dbf");
    {
        Storage storage;
        storage.acquire(database);
        storage.create(table, schema).append().set("n4", "a");
        storage.commit();
    }
    for (const QString& name : {QString("ezu.installation"), QString("ezu.journal")}) {
        for (const Plant kind : allPlants) {
            SCOPED_TRACE(name.toStdString() + " as " + nameOf(kind));
            QFile::remove(in(name));
            if (!plant(kind, name)) continue;
            Storage storage;
            const QString failure = failureOf([&] {
                storage.acquire(database);
                Table codes = storage.open(table);
                codes.first().set("n4", codes.first().trimmed("n4") == "a" ? "b" : "a");
                storage.commit();
            });
            // Said in the log, but for a second name of another file, which is replaced by its name alone.
            const QString native = QDir::toNativeSeparators(in(name));
            const QString planted[] = {
                "На месте файла " + native +
                    " оказалась ссылка, канал или устройство. Они удалены; выясните, кто их поставил.",
                "На месте файла " + native + " оказалась папка. Удалите или переименуйте ее.",
            };
            // An earlier version's identity is only read, and never through a link.
            if (kind == Plant::HardLink || name == installationIdentityFile) {
                EXPECT_THAT(storage.plantedFiles(), testing::IsEmpty());
            } else {
                EXPECT_THAT(storage.plantedFiles(), testing::ElementsAre(planted[kind == Plant::Folder]));
            }
            const QString journal = "Файл " + native;
            if (kind == Plant::Folder) {
                // An earlier version's identity is only read; a folder in the journal's place is named.
                EXPECT_EQ(failure, name == "ezu.journal" ? journal +
                                                               " не удалось записать: на месте файла папка. "
                                                               "Удалите или переименуйте ее и повторите."
                                                         : QString());
                QDir(in(name)).removeRecursively();
            } else if (kind == Plant::HardLink && name == "ezu.journal") {
                // Another name of a journal that a backup kept may hold the way back: it is read, not set aside.
                EXPECT_EQ(failure, journal + " поврежден. Восстановите базу данных из резервной копии.");
            } else {
                EXPECT_EQ(failure, QString());
                EXPECT_EQ(QFileInfo(in(name)).isSymbolicLink(), name == installationIdentityFile && isLink(kind));
            }
            expectNothingWrittenOutside();
        }
    }
}

// A table that a link stands for is read, but never changed through it; one with a name elsewhere is replaced whole.
TEST_F(PlantedFiles, ATableThatIsALinkOrHasAnotherNameIsNeverChangedInPlace) {
    {
        Storage storage;
        storage.create(base.filePath("codes.dbf"), Schema().text("n4", 2)).append().set("n4", "a");
        storage.commit();
    }
    makeTheirs(readFile(base.filePath("codes.dbf")));
    for (const Plant kind : {Plant::LinkOut, Plant::HardLink}) {
        SCOPED_TRACE(nameOf(kind));
        QFile::remove(in("codes.dbf"));
        if (!plant(kind, "codes.dbf")) continue;
        Storage storage;
        storage.acquire(database);
        Table codes = storage.open(in("codes.dbf"));
        codes.first().set("n4", "b");
        const QString failure = failureOf([&] { storage.commit(); });
        if (kind == Plant::LinkOut) {
            EXPECT_THAT(failure, HasText("является ссылкой на другой файл"));
        } else {
            EXPECT_EQ(failure, QString());
            EXPECT_EQ(Table::read(in("codes.dbf")).first().trimmed("n4"), "b");
        }
        expectNothingWrittenOutside();
    }
}

// A journal that a kill left names the files to take back; the program's own files are none of them, and a journal
// that names one, the lock above all, is damaged: taking it back would let a second program in beside the first.
TEST_F(PlantedFiles, AJournalThatNamesTheLockIsDamagedAndTheLockStays) {
    Storage holder;
    holder.acquire(database);
    holder.create(in("codes.dbf"), Schema().text("n4", 2)).append().set("n4", "a");
    holder.commit();
    for (const QString& named : {QString("ezu.lock"), QString("EZU.INSTALLATION"), QString("INP/../ezu.lock")}) {
        SCOPED_TRACE(named.toStdString());
        QByteArray journal;
        QDataStream stream(&journal, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        // As a commit writes a file that it made, whose way back is to remove it.
        stream << named << quint8(0) << qint64(0) << quint32(0);
        writeFile(in("ezu.journal"), journal);
        const QString damaged = "Файл " + QDir::toNativeSeparators(in("ezu.journal")) +
                                " поврежден: в нем назван не файл базы данных, а служебный файл программы (" +
                                QDir::toNativeSeparators(QDir::cleanPath(in(named))) +
                                "). Ничего не изменено. Восстановите базу данных из резервной копии.";
        EXPECT_EQ(failureOf([&] { holder.open(in("codes.dbf")); }), damaged);
        EXPECT_TRUE(fileExists(in("ezu.lock")));
        Storage second;
        EXPECT_THAT(failureOf([&] { second.acquire(database); }), HasText("уже открыта в другом окне программы"));
    }
}

// A socket is no lock either: the start names it as it names a pipe, not by a number of the system's.
TEST_F(PlantedFiles, ASocketInTheLocksPlaceIsNamed) {
    const QString lock = in("ezu.lock");
    if (!makeSocket(lock)) GTEST_SKIP() << "Windows makes no socket's file";
    Storage storage;
    EXPECT_EQ(failureOf([&] { storage.acquire(database); }),
              "Файл " + lock +
                  " не удалось открыть: на месте файла канал, сокет или устройство. Удалите или переименуйте его и "
                  "повторите.");
}

// A package moves into the archive below INP only through links that the user, the administrator or the owner of the
// folder they stand in put there: an archive folder that another member of the group replaced by a link to a folder
// of theirs, or to /tmp, gets no copy, and the package stays where it was.
TEST_F(PlantedFiles, APackageMovesIntoNoFolderThatAnotherUsersLinkLeadsTo) {
    if (isWindows() || runTool("/usr/bin/id", {"-u"}).trimmed() != "0") {
        GTEST_SKIP() << "only root gives a link to another user";
    }
    const QString elsewhere = base.filePath("elsewhere");
    makeFolder(elsewhere);
    makeFolder(in("INP"));
    runTool("/bin/chown", {"50001", in("INP")});
    writeFile(in("INP/F14R01_00.ZIP"), "package");
    runTool("/bin/ln", {"-s", elsewhere, in("INP/ARX")});
    for (const auto& [owner, followed] : {std::pair{"50002", false}, std::pair{"50001", true}}) {
        SCOPED_TRACE(std::string("a link of ") + owner);
        runTool("/bin/chown", {"-h", owner, in("INP/ARX")});
        Storage storage;
        storage.acquire(database);
        storage.move(in("INP/F14R01_00.ZIP"), in("INP/ARX/F14R01_00.ZIP"));
        const QString failure = failureOf([&] { storage.commit(); });
        if (followed) {
            EXPECT_EQ(failure, QString());
            EXPECT_EQ(readFile(base.filePath("elsewhere/F14R01_00.ZIP")), "package");
        } else {
            EXPECT_THAT(failure, HasText("Файл " + in("INP/ARX/F14R01_00.ZIP") + " не удалось записать: папка " +
                                         in("INP/ARX") + " на пути к нему — ссылка другого пользователя"));
            EXPECT_THAT(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), testing::IsEmpty());
            EXPECT_EQ(readFile(in("INP/F14R01_00.ZIP")), "package");
        }
    }
}

#ifndef _WIN32
// A table replaced by a commit takes the access of the file that it replaces on the open file, before it takes its
// name: a link swapped into that name just then leads nothing to another's private file.
TEST_F(PlantedFiles, ALinkSwappedInAsATableIsReplacedGetsNoAccess) {
    const QString table = in("codes.dbf"), swapped = in("swapped");
    {
        Storage storage;
        storage.acquire(database);
        storage.create(table, Schema().text("n4", 2)).append().set("n4", "a");
        storage.commit();
    }
    QFile::setPermissions(table, QFile::permissions(table) | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
    ASSERT_TRUE(plantAt(Plant::LinkOut, swapped, theirs, missing));
    std::atomic<bool> committing = true;
    std::thread swapper([&] {
        while (committing) {
            syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(table).constData(), AT_FDCWD,
                    QFile::encodeName(swapped).constData(), RENAME_EXCHANGE);
        }
    });
    for (int round = 0; round < 200; ++round) {
        failureOf([&] {
            Storage storage;
            storage.acquire(database);
            Table codes = storage.open(table);
            codes.append().set("n4", "b");
            // Packed, so that the table is written whole.
            codes.first().markDeleted();
            codes.pack();
            storage.commit();
        });
    }
    committing = false;
    swapper.join();
    expectNothingWrittenOutside();
}
#endif

}  // namespace
}  // namespace ezu
