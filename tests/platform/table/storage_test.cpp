#include "platform/table/storage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::ElementsAre;

QStringList codesOf(const Records& records) {
    QStringList codes;
    for (const Record& record : records) codes << record.trimmed("n4");
    return codes;
}

class StorageTest : public testing::Test {
protected:
    StorageTest() {
        storage.acquire(folder.path());
        table = storage.create(path, schema);
        for (const char* code : {"b", "a", "c"}) table.append().set("n4", code);
        storage.commit();
    }

    QStringList stored() const { return codesOf(Table::read(path).records()); }

    QTemporaryDir folder;
    const QString path = folder.filePath("codes.dbf");
    const Schema schema = Schema().text("n4", 2).number("sum", 8, 2);
    Storage storage;
    Table table;
};

TEST_F(StorageTest, ChangesReachTheFileWithTheCommit) {
    table.at(1).set("n4", "x");
    table.append().set("n4", "d");
    EXPECT_THAT(stored(), ElementsAre("b", "a", "c"));
    EXPECT_THAT(codesOf(storage.open(folder.path() + "/./codes.dbf").records()), ElementsAre("b", "x", "c", "d"));
    storage.commit();
    EXPECT_THAT(stored(), ElementsAre("b", "x", "c", "d"));

    table.first().markDeleted();
    table.pack();
    storage.commit();
    table.last().set("sum", 1.005_d);
    table = {};
    storage.commit();
    EXPECT_THAT(stored(), ElementsAre("x", "c", "d"));
    EXPECT_EQ(Table::read(path).last().number("sum"), 1.01_d);
    EXPECT_THAT(listFiles(folder.path(), "*"), ElementsAre("codes.dbf", "ezu.lock"));
}

TEST_F(StorageTest, RollbackRestoresRecordsColumnsOrdersAndHandles) {
    const Order byCode = table.by({"n4"});
    const Record first = table.first();
    first.set("n4", "z");
    const Record added = table.append();
    table.removeWhere([](const Record& record) { return record.trimmed("n4") == "z"; });
    table.addColumns(Schema().date("day"));
    table.first().set("n4", "y");
    EXPECT_FALSE(first);
    const auto revision = table.revision();

    storage.rollback();
    EXPECT_THAT(codesOf(byCode.records()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(first.trimmed("n4"), "b");
    EXPECT_FALSE(table.schema().has("day"));
    EXPECT_GT(table.revision(), revision);
    table.append();
    EXPECT_FALSE(added);
}

TEST_F(StorageTest, AnAtomicScopeHoldsCommitsAndIsUndoneWhole) {
    table.first().set("n4", "1");
    EXPECT_ANY_THROW(storage.atomically([&] {
        storage.atomically([&] { table.clear(); });
        storage.commit();
        table.append().set("sum", 1'000'000);
    }));
    EXPECT_THAT(stored(), ElementsAre("1", "a", "c"));
    EXPECT_THAT(codesOf(table.records()), ElementsAre("1", "a", "c"));

    storage.atomically([&] { table.clear(); });
    EXPECT_THAT(stored(), ElementsAre());
}

TEST_F(StorageTest, AnUndoneCreateLeavesWhatWasThere) {
    table = {};
    table = storage.create(path, Schema().text("other", 1));
    storage.create(folder.filePath("new.dbf"), schema);
    storage.rollback();
    storage.commit();
    EXPECT_THAT(codesOf(table.records()), ElementsAre("b", "a", "c"));
    EXPECT_THAT(failureOf([&] { storage.open(folder.filePath("new.dbf")); }), HasText("new.dbf не найден"));
}

TEST_F(StorageTest, AFileReplacedBehindItsBackIsNotPatchedUntilReloaded) {
    Table other(schema);
    other.append().set("n4", "n");
    other.write(path);
    const Record old = table.last();
    old.set("n4", "x");
    EXPECT_THAT(failureOf([&] { storage.commit(); }), HasText("codes.dbf изменен"));

    storage.rollback();
    storage.reload(table);
    EXPECT_FALSE(old);
    table.append(table.first());
    storage.commit();
    EXPECT_THAT(stored(), ElementsAre("n", "n"));
}

TEST_F(StorageTest, OneProgramOwnsTheDatabase) {
    Storage second;
    EXPECT_THAT(failureOf([&] { second.acquire(folder.path()); }), HasText("уже открыта в другом окне программы"));
    storage.release();
    // As an earlier version left them: its lock, with the program that held it, and second locks.
    writeFile(folder.filePath("ezu.lock"), "1\nezu\na machine that lost its power\n");
    for (const char* name : {"ezu.lock.rmlock", "ezu.lock.rmlock.rmlock"}) writeFile(folder.filePath(name), {});
    EXPECT_NO_THROW(second.acquire(folder.path()));
    EXPECT_THAT(failureOf([&] { storage.acquire(folder.path()); }), HasText("уже открыта в другом окне программы"));
    second.release();
    EXPECT_THAT(listFiles(folder.path(), "ezu*"), ElementsAre("ezu.lock"));
}

// The same name, however spelled, is nothing to move; a second name of the file (a hard link) is moved as a file is.
TEST_F(StorageTest, AFileMovedOntoItsOwnNameStaysAndOneMovedOntoAnotherOfItsNamesKeepsThatOneOnly) {
    makeFolder(folder.filePath("INP/ARX"));
    linkFolder(folder.filePath("INP"), folder.filePath("up"));
    const QString kept = folder.filePath("INP/F14R01_00.ZIP");
    writeFile(kept, "package");
    QStringList sameNames{folder.filePath("INP/./F14R01_00.ZIP"), folder.filePath("up/F14R01_00.ZIP")};
    if (ignoresCase(folder.path())) sameNames << folder.filePath("inp/f14r01_00.zip");
    for (const QString& same : sameNames) {
        storage.move(kept, same);
        storage.commit();
        EXPECT_EQ(readFile(kept), "package") << same.toStdString();
    }

    const QString archived = folder.filePath("INP/ARX/F14R01_00.ZIP");
    std::error_code refused;
    std::filesystem::create_hard_link(kept.toStdString(), archived.toStdString(), refused);
    if (refused) GTEST_SKIP() << "no hard links on this disk";
    storage.move(kept, archived);
    storage.commit();
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(readFile(archived), "package");
    EXPECT_THAT(listFiles(folder.filePath("INP/ARX"), "*"), ElementsAre("F14R01_00.ZIP"));
}

// The journal names tables and archives only: a package of the folder under another name still moves, and goes from
// its old place just after the commit, as one from elsewhere does.
TEST_F(StorageTest, APackageOfAnotherNameInTheFolderMovesAsOneFromElsewhere) {
    makeFolder(folder.filePath("INP/ARX"));
    const QString picked = folder.filePath("INP/F14R01_00.ZIP.1");
    writeFile(picked, "package");
    storage.move(picked, folder.filePath("INP/ARX/F14R01_00.ZIP"));
    storage.commit();
    EXPECT_FALSE(QFile::exists(picked));
    EXPECT_EQ(readFile(folder.filePath("INP/ARX/F14R01_00.ZIP")), "package");
}

QString leftByMark(const QString& name, const QString& owner) {
    const QByteArray mark = QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return name + ".1a2b." + mark + ".ezu-unfinished";
}

/// What a cut-short write of `name` by the installation of the database `folder` left, as an earlier version marked
/// it: the name, a number, the mark of the installation (the first 12 hexadecimal digits of the SHA-256 of the
/// machine's name, a line end and the database folder's real path) and the ending.
QString leftByWrite(const QString& name, const QString& folder) {
    return leftByMark(name,
                      QSysInfo::machineHostName() + '\n' + comparableSpelling(QFileInfo(folder).canonicalFilePath()));
}

/// The same as the version after it marked it: by the identity that the installation kept in its database folder.
QString leftByInstallation(const QString& name, const QString& identity) {
    return leftByMark(name, identity);
}

/// What a write of `name` of this version fills before it takes its place: the name, seven digits and the ending.
QString underWay(const QString& name) {
    return name + ".0k3x9ab.ezu-unfinished";
}

/// A write under way of another program at `path`: it holds the file that it fills until it drops it.
std::unique_ptr<QFile> heldWrite(const QString& path) {
    auto file = std::make_unique<QFile>();
    const WriteFolder folder(QFileInfo(path).path());
    EXPECT_FALSE(folder.openNew(*file, QFileInfo(path).fileName()));
    EXPECT_TRUE(folder.hold(*file, QFileInfo(path).fileName()));
    return file;
}

// A write first fills a file of its own beside the one it replaces; a kill can leave that behind, and a start removes
// it wherever nobody holds it. What an earlier version left, which held nothing, goes in the database folder itself,
// and below it where the earlier version marked it as this installation's. A folder below the database may be
// shared with another installation, whose writes there may be under way: those of an earlier version's stay and are
// named, as do files that merely end so.
TEST_F(StorageTest, AStartRemovesWhatCutShortWritesLeftThatNoProgramWritesAndNothingElse) {
    storage.release();
    makeFolder(folder.filePath("INP/ARX"));
    const QString identity = "0f5c3a4e-8d2b-4e61-9a7c-2b1d6e9f0a38";
    writeFile(folder.filePath("ezu.installation"), identity.toLatin1() + '\n');
    QTemporaryDir other;
    const QString otherIdentity = "7d0e2b91-3c4a-4f58-8e16-a9b2c3d4e5f6";
    const QStringList left{underWay("ezu.journal"),
                           underWay("INP/ARX/F14R01_00.ZIP.undo"),
                           leftByInstallation("ezu.journal", identity),
                           leftByInstallation("INP/ARX/F14R01_00.ZIP", identity),
                           leftByWrite("ezu.journal", folder.path()),
                           leftByWrite("INP/ARX/F14R01_00.ZIP", folder.path()),
                           "ezu.journal.1a2b3c.ezu-partial",
                           leftByWrite("med14_s.dbf", other.path()),
                           leftByInstallation("med14_s.dbf", otherIdentity)};
    const QStringList others{leftByWrite("INP/ARX/F14R01_00.ZIP", other.path()),
                             leftByInstallation("INP/F14R01_00.ZIP", otherIdentity)};
    const QStringList written{underWay("med14_s.dbf"), underWay("INP/ARX/F14R02_00.ZIP")};
    const QStringList kept = QStringList{"ezu.journal.ODuIXm",
                                         "INP/ARX/F14R01_00.ZIP.jobkqs",
                                         "INP/notes.partial",
                                         "INP/ARX/F14R01_00.ZIP.zz9.ezu-partial",
                                         "INP/ARX/F14R01_00.ZIP.ezu-unfinished",
                                         "notes.ezu-unfinished"} +
                             others;
    for (const QString& name : left + kept) writeFile(folder.filePath(name), "x");
    // As a write that failed to replace a read-only file left it on Windows, read-only too.
    const QString readOnly = folder.filePath(underWay("INP/ARX/F14R01_00.ZIP.undo"));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser | QFile::ReadOther);
    std::vector<std::unique_ptr<QFile>> writes;
    for (const QString& name : written) writes.push_back(heldWrite(folder.filePath(name)));
    storage.acquire(folder.path());
    for (const QString& name : left) EXPECT_FALSE(QFile::exists(folder.filePath(name))) << name.toStdString();
    for (const QString& name : kept + written) EXPECT_TRUE(fileExists(folder.filePath(name))) << name.toStdString();
    QStringList named;
    for (const QString& name : others) named << QFileInfo(folder.filePath(name)).absoluteFilePath();
    EXPECT_THAT(storage.othersUnfinishedWrites(), testing::UnorderedElementsAreArray(named));
    // Once their writers have ended, a kill included, nobody holds them.
    writes.clear();
    storage.release();
    storage.acquire(folder.path());
    for (const QString& name : written) EXPECT_FALSE(QFile::exists(folder.filePath(name))) << name.toStdString();
}

// The marks of writes are gone, and with them the identity that an earlier version made for them: a start makes none,
// and one in place of it, a link too, stays as it is.
TEST_F(StorageTest, AStartMakesNoIdentityAndLeavesWhatStandsInItsPlace) {
    const QString path = folder.filePath("ezu.installation");
    EXPECT_FALSE(QFileInfo::exists(path));
    storage.release();
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("notes.txt");
    ASSERT_TRUE(QFile::link(target, path));
    storage.acquire(folder.path());
    // Windows makes a shortcut of it, a file of its own.
    EXPECT_TRUE(QFileInfo(path).isSymLink() || QFile::exists(path));
    EXPECT_FALSE(QFileInfo::exists(target));
}

// A link may lead out of the database folder: into a folder kept elsewhere, which is the database's, but also back to a
// folder above it, or round in a circle. The start clears what the database's writes left, and looks nowhere else.
TEST(CutShortWrites, AreClearedThroughALinkOutButNotAboveTheDatabase) {
    QTemporaryDir outer;
    const auto at = [&](const QString& name) { return outer.filePath(name); };
    makeFolder(at("db"));
    makeFolder(at("shared/ARX"));
    makeFolder(at("other"));
    linkFolder(at("shared"), at("db/INP"));
    if (QFileInfo(at("db/INP")).canonicalFilePath() == at("db/INP")) {
        GTEST_SKIP() << "Wine makes no junction, and shows a link made on Linux as a plain folder";
    }
    linkFolder(at("."), at("db/up"));
    linkFolder(at("db"), at("shared/back"));
    const QStringList left{leftByWrite("db/ezu.journal", at("db")), leftByWrite("shared/ARX/F14R01_00.ZIP", at("db"))};
    const QStringList elsewhere{leftByWrite("other/book.xls", at("db")), leftByWrite("ezu.ini", at("db"))};
    for (const QString& name : left + elsewhere) writeFile(at(name), "x");
    Storage storage;
    storage.acquire(at("db"));
    for (const QString& name : left) EXPECT_FALSE(QFile::exists(at(name))) << name.toStdString();
    for (const QString& name : elsewhere) EXPECT_TRUE(fileExists(at(name))) << name.toStdString();
}

}  // namespace
}  // namespace ezu
