#include "platform/files/journal.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <limits>

#include "platform/files/files.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::ElementsAre;

enum Step : quint8 { RemoveFile, RestoreFile, RestoreBytes, RemoveMarked, Unknown };

/// An entry of a journal as a commit writes it: the file's path relative to the journal, the way back, the size to
/// restore and the bytes to put back.
QByteArray entry(const QString& path, Step step, const std::vector<Patch>& patches = {}, qint64 size = 3) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << path << step << size << quint32(patches.size());
    for (const Patch& patch : patches) stream << patch.offset << patch.bytes;
    return bytes;
}

/// The database folder "db", and a file beside it that no recovery may touch.
class JournalTest : public testing::Test {
protected:
    JournalTest() {
        makeFolder(at("db/IMPORT"));
        writeFile(outside, "kept");
    }

    QString at(const QString& name) const { return root.filePath(name); }
    /// The files in the database folder and below, the tables with their contents.
    QStringList database() const {
        QStringList files;
        for (const QString name : {"a.dbf", "a.dbf.undo", "IMPORT/b.dbf", "IMPORT/b.dbf.undo", "lonely.undo"}) {
            if (fileExists(at("db/" + name))) files << name + "=" + QString::fromUtf8(readFile(at("db/" + name)));
        }
        for (const QString name : {"ezu.journal", "ezu.journal.done"}) {
            if (fileExists(at("db/" + name))) files << name;
        }
        return files;
    }

    QTemporaryDir root;
    const QString outside = at("outside.txt");
    const Journal journal{at("db/ezu.journal")};
};

TEST_F(JournalTest, AJournalThatIsDamagedOrNamesAFileOutsideItsFolderIsRefusedAndNothingIsTouched) {
    QStringList outsideNames{"../outside.txt", "IMPORT/../../outside.txt", outside};
    // Only Windows takes a backslash for a separator.
    if (QDir::separator() == '\\') outsideNames << "..\\outside.txt" << QDir::toNativeSeparators(outside);
    const QString damaged = "ezu.journal поврежден. Восстановите базу данных из резервной копии.";
    constexpr qint64 terabyte = qint64{1} << 40;
    // The entries that would restore a.dbf, now "new", to more than it holds, or to bytes beyond its old end.
    QList<std::pair<QByteArray, QString>> cases{
        {entry("a.dbf", RemoveFile) + entry("IMPORT/b.dbf", RestoreBytes).chopped(3), damaged},
        {entry("a.dbf", RemoveFile) + entry("IMPORT/b.dbf", Unknown), damaged},
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {}, terabyte), damaged},
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {}, 4), damaged},
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {}, -1), damaged},
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {{2, "ol"}}), damaged},
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {{-1, "o"}}), damaged},
        // So far off that its end would wrap round to a small number.
        {entry("a.dbf", RemoveFile) + entry("a.dbf", RestoreBytes, {{std::numeric_limits<qint64>::max(), "ol"}}),
         damaged},
        {entry("a.dbf", RemoveFile) + entry("IMPORT/absent.dbf", RestoreBytes), damaged}};
    for (const QString& name : outsideNames) {
        for (const Step step : {RemoveFile, RestoreFile, RestoreBytes}) {
            cases.append({entry("a.dbf", RemoveFile) + entry(name, step, {{0, "lost"}}),
                          "ezu.journal поврежден: в нем назван файл вне папки базы данных (" +
                              QDir::toNativeSeparators(outside) +
                              "). Ничего не изменено. Восстановите базу данных из резервной копии."});
        }
    }
    writeFile(at("db/a.dbf"), "new");
    writeFile(outside + ".undo", "aside");
    for (const auto& [content, refusal] : cases) {
        SCOPED_TRACE(content.toHex().toStdString());
        writeFile(at("db/ezu.journal"), content);
        EXPECT_THAT(failureOf([&] { journal.recover(); }), HasText(refusal));
        EXPECT_THAT(database(), ElementsAre("a.dbf=new", "ezu.journal"));
        EXPECT_EQ(readFile(at("db/ezu.journal")), content);
        EXPECT_EQ(readFile(outside), "kept");
        EXPECT_EQ(readFile(outside + ".undo"), "aside");
    }
}

// On Windows such a name opens a device or a stream of a file, whatever folder it stands in; a journal that names one
// is damaged, on Linux as well, since a commit never names one.
TEST_F(JournalTest, AJournalThatNamesADeviceOrAStreamIsRefusedAndNothingIsTouched) {
    writeFile(at("db/a.dbf"), "new");
    for (const QString name : {"CON", "nul.dbf", "IMPORT/com1.zip", "Lpt1 .dbf", "IMPORT/AUX", "conout$", "CONIN$",
                               "AUX.txt", "com¹.dbf", "IMPORT/CON/b.dbf", "a.dbf:stream", "IMPORT/b.dbf::$DATA"}) {
        SCOPED_TRACE(name.toStdString());
        for (const Step step : {RemoveFile, RestoreFile, RestoreBytes}) {
            const QByteArray content = entry("a.dbf", RemoveFile) + entry(name, step, {{0, "lost"}});
            writeFile(at("db/ezu.journal"), content);
            EXPECT_THAT(failureOf([&] { journal.recover(); }),
                        HasText("ezu.journal поврежден: в нем назван не файл папки базы данных, а устройство или "
                                "поток файла (" +
                                QDir::toNativeSeparators(name) + ")"));
            EXPECT_THAT(database(), ElementsAre("a.dbf=new", "ezu.journal"));
        }
    }
    // Names that merely begin or end so are files.
    for (const QString name : {"console.dbf", "nul_1.dbf", "com10.dbf", "IMPORT/auxiliary.zip"}) {
        writeFile(at("db/" + name), "made");
        writeFile(at("db/ezu.journal"), entry(name, RemoveFile));
        EXPECT_NO_THROW(journal.recover()) << name.toStdString();
        EXPECT_FALSE(fileExists(at("db/" + name))) << name.toStdString();
    }
}

// A commit changes tables and the archives that move with one, nothing else: a crafted journal that names the
// program's logs, or any other file of the folder, would erase or overwrite it. It is damaged, and the start touches
// nothing; the renamed journal of such a name removes nothing either.
TEST_F(JournalTest, AJournalThatNamesAnythingButATableOrAnArchiveIsRefusedAndNothingIsTouched) {
    const QStringList logs{"InStaff.log", "QtWarnings.log", "InStaff.old.log", "IMPORT/notes.txt"};
    writeFile(at("db/a.dbf"), "new");
    for (const QString& log : logs) {
        writeFile(at("db/" + log), "logged");
        writeFile(at("db/" + log + ".undo"), "aside");
    }
    const auto untouched = [&] {
        QStringList changed;
        for (const QString& log : logs) {
            if (!fileExists(at("db/" + log)) || readFile(at("db/" + log)) != "logged") changed << log;
            if (!fileExists(at("db/" + log + ".undo"))) changed << log + ".undo";
        }
        return changed;
    };
    for (const QString name : {"InStaff.log", "instaff.LOG", "INP/../InStaff.log", "QtWarnings.log", "IMPORT/notes.txt",
                               "InStaff.old.log", "a.dbf.undo"}) {
        SCOPED_TRACE(name.toStdString());
        const QString named = QDir::toNativeSeparators(QDir::cleanPath(at("db/" + name)));
        for (const Step step : {RemoveFile, RestoreFile, RestoreBytes, RemoveMarked}) {
            const QByteArray content = entry("a.dbf", RemoveFile) + entry(name, step, {{0, "lost"}});
            writeFile(at("db/ezu.journal"), content);
            EXPECT_THAT(
                failureOf([&] { journal.recover(); }),
                HasText(
                    "ezu.journal поврежден: в нем назван файл, не являющийся ни таблицей, ни архивом базы данных (" +
                    named + "). Ничего не изменено."));
            EXPECT_EQ(readFile(at("db/a.dbf")), "new");
            EXPECT_THAT(untouched(), ElementsAre());
            QFile::remove(at("db/ezu.journal"));
            writeFile(at("db/ezu.journal.done"), entry(name, step));
            EXPECT_NO_THROW(journal.recover());
            EXPECT_THAT(untouched(), ElementsAre());
        }
    }
    // Nor does a commit write such a journal: it refuses the change before it writes anything.
    EXPECT_THAT(failureOf([&] { journal.apply({{.path = at("db/InStaff.log"), .content = "lost"}}); }),
                HasText("не является ни таблицей, ни архивом"));
    EXPECT_THAT(untouched(), ElementsAre());
    EXPECT_FALSE(fileExists(at("db/ezu.journal")));
}

// Windows compares paths ignoring case: the journal's folder in other case is the folder.
TEST_F(JournalTest, OnWindowsAnEntryThatSpellsTheFolderInOtherCaseIsFollowed) {
    if (QDir::separator() != '\\') GTEST_SKIP() << "Linux tells db from DB";
    writeFile(at("db/a.dbf"), "made");
    writeFile(at("db/ezu.journal"), entry("..\\DB\\a.dbf", RemoveFile));
    EXPECT_NO_THROW(journal.recover());
    EXPECT_THAT(database(), ElementsAre());
}

// What a damaged one put aside is unknown: any file beside another of its name may be the user's, and stays.
TEST_F(JournalTest, ARenamedJournalOfAnyContentCountsAndOnlyWhatItNamesIsRemoved) {
    const std::pair<QByteArray, QStringList> cases[]{
        {entry("a.dbf", RestoreFile) + entry("IMPORT/b.dbf", RestoreFile), {"a.dbf=new", "IMPORT/b.dbf=new"}},
        {{}, {"a.dbf=new", "a.dbf.undo=old", "IMPORT/b.dbf=new", "IMPORT/b.dbf.undo=old"}},
        {"damaged", {"a.dbf=new", "a.dbf.undo=old", "IMPORT/b.dbf=new", "IMPORT/b.dbf.undo=old"}},
        {entry("a.dbf", RestoreFile).chopped(1),
         {"a.dbf=new", "a.dbf.undo=old", "IMPORT/b.dbf=new", "IMPORT/b.dbf.undo=old"}},
        {entry("../outside.txt", RestoreFile),
         {"a.dbf=new", "a.dbf.undo=old", "IMPORT/b.dbf=new", "IMPORT/b.dbf.undo=old"}},
    };
    for (const auto& [content, left] : cases) {
        SCOPED_TRACE(content.toHex().toStdString());
        for (const QString name : {"db/a.dbf", "db/IMPORT/b.dbf"}) {
            writeFile(at(name), "new");
            writeFile(at(name + ".undo"), "old");
        }
        writeFile(at("db/lonely.undo"), "mine");
        writeFile(outside + ".undo", "aside");
        writeFile(at("db/ezu.journal.done"), content);

        EXPECT_NO_THROW(journal.recover());
        EXPECT_THAT(database(), testing::ElementsAreArray(left + QStringList{"lonely.undo=mine"}));
        EXPECT_EQ(readFile(outside + ".undo"), "aside");
    }
}

TEST_F(JournalTest, ARenamedJournalThatReadsWholeRemovesOnlyWhatItNames) {
    for (const QString name : {"db/a.dbf", "db/IMPORT/b.dbf"}) {
        writeFile(at(name), "new");
        writeFile(at(name + ".undo"), "old");
    }
    writeFile(at("db/ezu.journal.done"), entry("a.dbf", RestoreFile) + entry("IMPORT/b.dbf", RestoreBytes));

    journal.recover();
    // The file beside IMPORT/b.dbf is the user's: the commit patched that table and put nothing aside.
    EXPECT_THAT(database(), ElementsAre("a.dbf=new", "IMPORT/b.dbf=new", "IMPORT/b.dbf.undo=old"));
}

// The way back goes through a link in the folder only to what a commit put aside or marked there, and never patches
// or removes what it finds there: a crafted journal cannot reach a file elsewhere through one.
TEST_F(JournalTest, ThroughALinkTheWayBackTouchesOnlyWhatTheCommitLeftThere) {
    makeFolder(at("shared"));
    linkFolder(at("shared"), at("db/INP"));
    if (QFileInfo(at("db/INP")).canonicalFilePath() == at("db/INP")) {
        GTEST_SKIP() << "Wine makes no junction, and shows a link made on Linux as a plain folder";
    }
    writeFile(at("shared/victim.dbf"), "kept");
    runTool("/bin/ln", {"-s", at("shared/victim.dbf"), at("db/victim.dbf")});
    for (const QString name : {"INP/victim.dbf", "victim.dbf"}) {
        for (const Step step : {RemoveFile, RestoreBytes}) {
            writeFile(at("db/ezu.journal"), entry("a.dbf", RemoveFile) + entry(name, step, {{0, "lost"}}, 4));
            writeFile(at("db/a.dbf"), "new");
            EXPECT_THAT(failureOf([&] { journal.recover(); }),
                        HasText("в нем назван файл вне папки базы данных (" +
                                QDir::toNativeSeparators(at("db/" + name)) + ")"));
            EXPECT_EQ(readFile(at("shared/victim.dbf")), "kept");
            EXPECT_TRUE(fileExists(at("db/a.dbf")));
        }
    }
    QFile::remove(at("db/victim.dbf"));

    // What a commit leaves through a link: a replaced file put aside, and the mark of a made one.
    writeFile(at("shared/replaced.dbf"), "new");
    writeFile(at("shared/replaced.dbf.undo"), "old");
    writeFile(at("shared/made.dbf"), "new");
    writeFile(at("shared/made.dbf.undo"), {});
    writeFile(at("db/ezu.journal"), entry("INP/replaced.dbf", RestoreFile) + entry("INP/made.dbf", RemoveMarked) +
                                        entry("INP/victim.dbf", RemoveMarked));
    journal.recover();
    EXPECT_THAT(QDir(at("shared")).entryList(QDir::Files), ElementsAre("replaced.dbf", "victim.dbf"));
    EXPECT_EQ(readFile(at("shared/replaced.dbf")), "old");
    EXPECT_EQ(readFile(at("shared/victim.dbf")), "kept");
}

// A file of the folder that is a hard link to one elsewhere is written whole by a commit, and the way back never cuts,
// patches or removes it: a crafted journal cannot write the other name's file through it.
TEST_F(JournalTest, AFileWithAnotherNameIsWrittenWholeAndTheWayBackNeverChangesItInPlace) {
    writeFile(at("db/a.dbf"), "new");
    std::filesystem::create_hard_link(outside.toStdU16String(), at("db/victim.dbf").toStdU16String());
    for (const Step step : {RemoveFile, RestoreBytes}) {
        writeFile(at("db/ezu.journal"), entry("a.dbf", RemoveFile) + entry("victim.dbf", step, {{0, "lost"}}, 4));
        EXPECT_THAT(failureOf([&] { journal.recover(); }),
                    HasText("в нем велено изменить на месте файл " + QDir::toNativeSeparators(at("db/victim.dbf")) +
                            ", у которого есть и другие имена"));
        EXPECT_EQ(readFile(outside), "kept");
        EXPECT_TRUE(fileExists(at("db/victim.dbf")));
        EXPECT_TRUE(fileExists(at("db/a.dbf")));
    }
    QFile::remove(at("db/ezu.journal"));

    // A patch of the table is made on a copy of it that takes its name; the other name keeps what it held.
    journal.apply({{.path = at("db/victim.dbf"), .patches = {{0, "lost"}, {4, "!"}}, .knownSize = 4}});
    EXPECT_EQ(readFile(at("db/victim.dbf")), "lost!");
    EXPECT_EQ(readFile(outside), "kept");
    EXPECT_FALSE(fileExists(at("db/victim.dbf.undo")));
}

}  // namespace
}  // namespace ezu
