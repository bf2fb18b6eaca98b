#include "platform/files/journal.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>

#include "platform/files/files.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::ElementsAre;

enum Step : quint8 { RemoveFile, RestoreFile, RestoreBytes, Unknown };

/// An entry of a journal as a commit writes it: the file's path relative to the journal, the way back, the size to
/// restore and the bytes to put back.
QByteArray entry(const QString& path, Step step, const std::vector<Patch>& patches = {}) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << path << step << qint64(4) << quint32(patches.size());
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
    QList<std::pair<QByteArray, QString>> cases{
        {entry("a.dbf", RemoveFile) + entry("IMPORT/b.dbf", RestoreBytes).chopped(3),
         "ezu.journal поврежден. Восстановите базу данных из резервной копии."},
        {entry("a.dbf", RemoveFile) + entry("IMPORT/b.dbf", Unknown),
         "ezu.journal поврежден. Восстановите базу данных из резервной копии."}};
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

TEST_F(JournalTest, ARenamedJournalOfAnyContentCountsAndWhatTheCommitPutAsideIsRemoved) {
    const QByteArray contents[]{
        entry("a.dbf", RestoreFile) + entry("IMPORT/b.dbf", RestoreFile),
        {},
        "damaged",
        entry("a.dbf", RestoreFile).chopped(1),
        entry("../outside.txt", RestoreFile),
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toHex().toStdString());
        for (const QString name : {"db/a.dbf", "db/IMPORT/b.dbf"}) {
            writeFile(at(name), "new");
            writeFile(at(name + ".undo"), "old");
        }
        // Not one that a commit put aside: it stands beside no file of its name.
        writeFile(at("db/lonely.undo"), "mine");
        writeFile(outside + ".undo", "aside");
        writeFile(at("db/ezu.journal.done"), content);

        EXPECT_NO_THROW(journal.recover());
        EXPECT_THAT(database(), ElementsAre("a.dbf=new", "IMPORT/b.dbf=new", "lonely.undo=mine"));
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

}  // namespace
}  // namespace ezu
