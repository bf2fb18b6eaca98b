#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "platform/files/root.h"
#include "support/testing.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace ezu {
namespace {

using testing::ElementsAre;

class FilesTest : public testing::Test {
protected:
    QString at(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(FilesTest, PathsResolveUnderTheRootByExactSpellingThenIgnoringCase) {
    makeFolder(at("Bd_F14"));
    for (const char* name : {"p3.dbf", "P3.dbf", "Отчет.XLS"}) writeFile(at("Bd_F14/") + name, {});
    const std::pair<QString, QString> cases[]{
        {"bd_f14\\p3.dbf", at("Bd_F14/p3.dbf")},
        {"bd_f14/P3.dbf", at("Bd_F14/P3.dbf")},
        {"C:\\EZU\\BD_F14\\отчет.xls   ", at("Bd_F14/Отчет.XLS")},
        {"c:\\ezu\\bd_f14\\New\\File.dbf", at("Bd_F14/New/File.dbf")},
        {"c:\\ezu", folder.path()},
        {at("bd_f14\\p3.dbf"), at("Bd_F14/p3.dbf")},
        {"c:\\ezu2\\x.dbf", "c:/ezu2/x.dbf"},
        {"a:\\", "a:/"},
        {"a:", "a:/"},
        {"a:data\\f14", "a:/data/f14"},
    };
    // Where the file system ignores case, p3.dbf and P3.dbf are one file.
    const bool caseMatters = !ignoresCase(folder.path());
    for (const auto& [written, real] : cases) {
        if (caseMatters || written != "bd_f14/P3.dbf") {
            EXPECT_EQ(Root(folder.path()).path(written), real);
        }
    }
}

TEST_F(FilesTest, ListsFilesByPatternIgnoringCase) {
    for (const char* name : {"F_14MED2.XLS", "f_14med1.xls", "f_14med.dbf"}) writeFile(at(name), {});
    makeFolder(at("f_14med3.xls"));
    EXPECT_THAT(listFiles(folder.path(), "f_14med*.xls"), ElementsAre("f_14med1.xls", "F_14MED2.XLS"));
    EXPECT_THAT(listFiles(at("absent"), "*"), ElementsAre());
}

TEST_F(FilesTest, ReplacingKeepsPermissionsAndACopyOntoItselfKeepsContent) {
    writeFile(at("a"), "old");
    QFile::setPermissions(at("a"), QFile::ReadOwner | QFile::WriteOwner);
    // Windows shows no more of them than the read-only mark.
    const QFile::Permissions ownerOnly = QFile::permissions(at("a"));
    writeFile(at("a"), "new");
    EXPECT_EQ(QFile::permissions(at("a")), ownerOnly);

    copyFile(at("a"), at("./a"));
    writeFile(at("b"), "other");
    renameFile(at("a"), at("b"));
    removeFile(at("a"));
    EXPECT_EQ(readFile(at("b")), "new");
    EXPECT_THAT(listFiles(folder.path(), "*"), ElementsAre("b"));
}

/// The mode of a file or folder, in octal as `chmod` takes it.
QString modeOf(const QString& path) {
    return runTool("/usr/bin/stat", {"-c", "%a", path}).trimmed();
}

// Another user of the database folder may then change what one made, whatever the umask of the one who made it; a
// folder of a group keeps passing the group on. Elsewhere the umask decides. Linux only: Windows passes a folder's
// access list down by itself.
TEST_F(FilesTest, ANewFileOrFolderOfTheHeldDatabaseTakesTheAccessOfItsFolder) {
    if (QDir::separator() == '\\') GTEST_SKIP() << "Windows has no umask";
#ifndef _WIN32
    const mode_t usual = umask(077);
    const auto umaskBack = qScopeGuard([&] { umask(usual); });
#endif
    holdWritesOf(QFileInfo(folder.path()).canonicalFilePath());
    const auto released = qScopeGuard([] { holdWritesOf({}); });
    const struct {
        const char *folder, *access, *file, *madeFolder;
    } cases[]{
        {"group", "2770", "660", "2770"},
        {"owner", "700", "600", "700"},
        {"open", "777", "666", "777"},
        // Where everyone may make files but remove only their own, as in /tmp, the umask decides.
        {"everyone", "1777", "600", "700"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.folder);
        makeFolder(at(example.folder));
        runTool("/bin/chmod", {example.access, at(example.folder)});
        writeFile(at(example.folder) + "/a.dbf", "new");
        EXPECT_EQ(modeOf(at(example.folder) + "/a.dbf"), example.file);
        makeFolder(at(example.folder) + "/ARX/2015");
        for (const QString made : {"/ARX", "/ARX/2015"})
            EXPECT_EQ(modeOf(at(example.folder) + made), example.madeFolder);
    }
    // An installation that is being laid out, or a file exported to a folder of the user's, holds no database.
    holdWritesOf({});
    writeFile(at("group/b.dbf"), "new");
    makeFolder(at("group/OUT"));
    EXPECT_EQ(modeOf(at("group/b.dbf")), "600");
    EXPECT_EQ(modeOf(at("group/OUT")), "2700");
}

/// The short (8.3) name of an existing path, which only Windows gives.
QString shortNameOf([[maybe_unused]] const QString& path) {
#ifdef _WIN32
    wchar_t name[MAX_PATH];
    const DWORD size = GetShortPathNameW(path.toStdWString().c_str(), name, MAX_PATH);
    return size > 0 && size < MAX_PATH ? QString::fromWCharArray(name, int(size)) : QString();
#else
    return {};
#endif
}

// Windows compares paths ignoring case, and reaches a folder by its short name and through a "\\?\" prefix.
TEST_F(FilesTest, OnWindowsAPathLiesWithinAFolderSpelledAsWindowsReadsIt) {
    if (QDir::separator() != '\\') GTEST_SKIP() << "Linux tells Bd_F14 from BD_F14, and knows no short names";
    makeFolder(at("a folder with a long name/bd_f14"));
    const QString folder = at("a folder with a long name/bd_f14");
    const QString native = QDir::toNativeSeparators(folder);
    const QString shortName = shortNameOf(native);
    ASSERT_FALSE(shortName.isEmpty());
    const std::pair<QString, bool> cases[]{
        {folder.toUpper() + "/MED14_S.DBF", true},
        {QDir::fromNativeSeparators(shortName) + "/med14_s.dbf", true},
        {"//?/" + folder + "/med14_s.dbf", true},
        {"\\\\?\\" + native + "\\med14_s.dbf", true},
        {folder + "/../bd_f14/x/y.dbf", true},
        {folder + "_old/med14_s.dbf", false},
        {folder, false},
        {folder + "/CON", false},
        // A new table, in a folder that is not there yet either.
        {QDir::fromNativeSeparators(shortName) + "/NEW/new.dbf", true},
        {folder + "/nul.dbf", false},
        {folder + "/AUX.txt", false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(liesWithin(path, folder.toLower()), inside) << path.toStdString();
}

// Windows refuses to replace a file that another program holds open; Linux replaces it. Neither loses the old content.
// Also a read-only one, whose mark the file filled on the way takes: Windows would keep that one where it is left.
TEST_F(FilesTest, AFileOpenInAnotherProgramIsReplacedWholeOrKeptWithAFailure) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        writeFile(at("a.dbf"), "old");
        if (readOnly) QFile::setPermissions(at("a.dbf"), QFile::ReadOwner | QFile::ReadUser | QFile::ReadOther);
        QFile reader(at("a.dbf"));
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        const QString failure = failureOf([&] { writeFile(at("a.dbf"), "new"); });
        reader.close();
        if (failure.isEmpty()) {
            EXPECT_EQ(readFile(at("a.dbf")), "new");
        } else {
            EXPECT_THAT(failure, HasText("a.dbf не удалось записать"));
            EXPECT_EQ(readFile(at("a.dbf")), "old");
        }
        EXPECT_THAT(listFiles(folder.path(), "*"), ElementsAre("a.dbf"));
        QFile::setPermissions(at("a.dbf"), QFile::ReadOwner | QFile::WriteOwner);
        removeFile(at("a.dbf"));
    }
}

TEST_F(FilesTest, FailuresNameTheFile) {
    writeFile(at("large"), "12345");
    EXPECT_THAT(failureOf([&] { readFile(at("absent")); }), HasText("absent не найден"));
    EXPECT_THAT(failureOf([&] { readFile(at("large"), 4); }), HasText("large слишком велик"));
    EXPECT_THAT(failureOf([&] { writeFile(at("absent/x"), {}); }), HasText("x не удалось записать"));
    EXPECT_THAT(failureOf([&] { renameFile(at("absent"), at("x")); }),
                HasText("absent не удалось переименовать в " + QDir::toNativeSeparators(at("x")) +
                        ": файл или папка не найдены"));
    EXPECT_THAT(failureOf([&] { makeFolder(at("large/x")); }), HasText(QDir::toNativeSeparators("large/x")));
}

TEST_F(FilesTest, EveryCauseIsSaidInRussian) {
    using enum std::errc;
    for (const std::errc cause : {io_error, file_too_large, is_a_directory, too_many_files_open, protocol_error,
                                  connection_reset, not_a_stream}) {
        const QString said = causeOf(std::make_error_code(cause));
        SCOPED_TRACE(said.toStdString());
        EXPECT_FALSE(said.contains(QRegularExpression("[A-Za-z]")));
        EXPECT_TRUE(said.endsWith('.'));
    }
    EXPECT_EQ(causeOf(std::make_error_code(io_error)), "ошибка чтения или записи диска. Проверьте диск и повторите.");
}

}  // namespace
}  // namespace ezu
