#include "app/staff_log.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/files/files.h"
#include "platform/text/code_page.h"
#include "platform/text/text_files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests keep Qt's default category quiet, and this one speaks in its place.
const QLoggingCategory qt("qt.test");

/// What Qt's own handler was given, which writes to standard error (on Windows to the debugger, without a console).
QStringList onStandardError;

void catchMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    onStandardError << message;
}

struct StaffLog : OrganisationTest {
    StaffLog() : qtsOwnHandler(qInstallMessageHandler(catchMessage)) { onStandardError.clear(); }
    ~StaffLog() override { qInstallMessageHandler(qtsOwnHandler); }

    const QtMessageHandler qtsOwnHandler;
    /// The log in UTF-8, behind the mark that Windows wants.
    QString logText(const QString& path) const {
        const QByteArray log = readFile(path);
        EXPECT_TRUE(log.startsWith(utf8FileMark())) << path.toStdString();
        return QString::fromUtf8(log.mid(utf8FileMark().size()));
    }
    QString logText() const { return logText(logPath); }

    /// A folder in the log's place, which cannot go aside either: the name that it would take holds another folder.
    void makeLogUnwritable() const {
        makeFolder(logPath);
        makeFolder(asidePath + "/kept");
    }

    const QString logPath = session.dataPath("InStaff.log");
    const QString olderPath = session.dataPath("InStaff.old.log");
    const QString asidePath = session.dataPath("InStaff.aside.log");
};

TEST_F(StaffLog, AFullLogBecomesTheOlderOneAndSoDoesOneInTheEarlierCodePage) {
    const QString line = "15.07.2020 [0-9:]{8} [AP]M - Запуск программы\r\n";
    const auto filled = [](qint64 size) { return utf8FileMark() + QByteArray(size - utf8FileMark().size(), 'x'); };
    // A line that fits is added.
    writeFile(logPath, filled(staffLogLimit - 100));
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    EXPECT_FALSE(fileExists(olderPath));
    const QByteArray grown = readFile(logPath);
    EXPECT_TRUE(grown.startsWith(filled(staffLogLimit - 100)));
    EXPECT_THAT(QString::fromUtf8(grown.mid(staffLogLimit - 100)), MatchesPattern(line));

    // One that would pass the limit begins a new log, and the whole old one takes the place of the older.
    writeFile(logPath, filled(staffLogLimit - 10));
    writeFile(olderPath, "the one before");
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    EXPECT_TRUE(readFile(olderPath) == filled(staffLogLimit - 10));
    EXPECT_THAT(logText(), MatchesPattern(line));

    // The log of an earlier version, whose Cyrillic no reader of UTF-8 could show.
    const QByteArray earlier = encode(QString("05.03.2020 09:41:07 AM - Ошибочный пароль\r\n"), CodePage::Windows1251);
    writeFile(logPath, earlier);
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    EXPECT_EQ(readFile(olderPath), earlier);
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    EXPECT_THAT(logText(), MatchesPattern(line + line));
}

TEST_F(StaffLog, QtsWarningsWaitForTheLogAndGoToStandardErrorOnlyWhenItCannotTakeThem) {
    const QString time = " [0-9:]{8} [AP]M - Qt: ";
    {
        QtWarningsToLog warnings;
        qCWarning(qt) << "While the application starts";
        warnings.logInto(logPath);
        qCWarning(qt) << "Broken filename passed to function";
        // A name in other letters than code page 1251 has.
        qCWarning(qt) << "Не найден файл «Ελλάδα.dbf»";
        EXPECT_THAT(onStandardError, IsEmpty());
        EXPECT_THAT(logText(), MatchesPattern("[0-9.]{10}" + time + "While the application starts\r\n[0-9.]{10}" +
                                              time + "Broken filename passed to function\r\n[0-9.]{10}" + time +
                                              "Не найден файл «Ελλάδα.dbf»\r\n"));
        removeFile(logPath);
        makeLogUnwritable();
        qCWarning(qt) << "Not in the log";
    }
    qCWarning(qt) << "Once more";
    {
        const QtWarningsToLog warnings;
        qCWarning(qt) << "Never logged";
    }
    EXPECT_THAT(onStandardError, ElementsAre("Not in the log", "Once more", "Never logged"));
}

// Qt's warnings, hundreds in a print, went into the sign-in log and pushed the sign-ins out of it: they have a log of
// their own, which goes aside at its limit as the sign-in log does.
TEST_F(StaffLog, QtsWarningsHaveALogOfTheirOwn) {
    const QString warningsPath = warningLogPath(session);
    const QString olderWarnings = session.dataPath("QtWarnings.old.log");
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    writeFile(warningsPath, utf8FileMark() + QByteArray(staffLogLimit - 10, 'x'));
    {
        QtWarningsToLog warnings;
        warnings.logInto(warningsPath);
        qCWarning(qt) << "QPrinter::setPageLayout: Cannot be changed while printer is active";
    }
    EXPECT_THAT(logText(), MatchesPattern("[0-9.]{10} [0-9:]{8} [AP]M - Запуск программы\r\n"));
    EXPECT_EQ(readFile(olderWarnings).size(), staffLogLimit - 10 + utf8FileMark().size());
    EXPECT_THAT(logText(warningsPath),
                MatchesPattern("[0-9.]{10} [0-9:]{8} [AP]M - Qt: QPrinter::setPageLayout: Cannot be changed while "
                               "printer is active\r\n"));
}

// Nobody reads what the program writes to standard error: a line that the log does not take goes to Qt's warnings,
// which may reach the log after all, and are never lost without a word.
TEST_F(StaffLog, ALineThatTheLogCannotTakeIsSaidAsAWarning) {
    makeLogUnwritable();
    EXPECT_FALSE(writeToLog(session, "Ошибочный пароль"));
    EXPECT_THAT(onStandardError, ElementsAre(HasText("не удалось записать строку «Ошибочный пароль»")));
}

// Any member of a shared database's group may put something else in the log's place: a link, or another name of a
// file, would lead the lines into a file anywhere, and a pipe would keep every sign-in waiting for ever. It goes aside
// under another name, and the new log says so first.
TEST_F(StaffLog, WhatStandsInTheLogsPlaceGoesAsideAndTheNewLogSaysSo) {
    const QTemporaryDir outside;
    const QString theirs = outside.filePath("theirs.txt"), missing = outside.filePath("missing.txt");
    writeFile(theirs, "theirs");
    const QString said[] = {
        "На месте журнала оказалась ссылка на другой файл. Она переименована в ",
        "На месте журнала оказалась ссылка на другой файл. Она переименована в ",
        "У журнала оказались и другие имена (жесткие ссылки), возможно вне папки базы данных. Он переименован в ",
        "На месте журнала оказался канал, сокет или устройство. Он переименован в ",
        "На месте журнала оказалась папка. Она переименована в ",
    };
    const QString time = "15\\.07\\.2020 [0-9:]{8} [AP]M - ";
    for (const Plant kind : allPlants) {
        SCOPED_TRACE(nameOf(kind));
        removeFile(logPath);
        QDir(asidePath).removeRecursively();
        removeFile(asidePath);
        const bool made = plantAt(kind, logPath, theirs, missing);
        EXPECT_TRUE(made || QDir::separator() == '\\');
        if (!made) continue;
        ASSERT_TRUE(writeToLog(session, "Запуск программы"));
        EXPECT_THAT(
            logText(),
            MatchesPattern(time + QRegularExpression::escape(said[int(kind)] + QDir::toNativeSeparators(asidePath)) +
                           ", а журнал начат заново\\. Выясните, кто [а-я]+ поставил\\.\r\n" + time +
                           "Запуск программы\r\n"));
        EXPECT_EQ(readFile(theirs), "theirs");
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(QFileInfo(asidePath).isDir(), kind == Plant::Folder);
    }
}

// A log that this user may not write, a read-only one say, took no line and said so only to Qt's warnings: it goes
// aside with its lines, and the new log says so first.
TEST_F(StaffLog, ALogThatThisUserMayNotWriteGoesAsideWithItsLines) {
    writeFile(logPath, "earlier lines");
    QFile::setPermissions(logPath, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    // Root writes it all the same, also under Wine.
    if (QFile log(logPath); log.open(QFile::Append)) GTEST_SKIP() << "this user writes any file";
    ASSERT_TRUE(writeToLog(session, "Запуск программы"));
    const QString time = "15\\.07\\.2020 [0-9:]{8} [AP]M - ";
    EXPECT_THAT(logText(),
                MatchesPattern(time + "Журнал оказался закрыт для записи( \\(владелец файла — [^)]+\\))?\\. Он " +
                               "переименован в " + QRegularExpression::escape(QDir::toNativeSeparators(asidePath)) +
                               " со всеми его строками, а журнал начат заново\\.\r\n" + time + "Запуск программы\r\n"));
    EXPECT_EQ(readFile(asidePath), "earlier lines");
}

/// In the place of Qt's handler, which on Windows writes where the test cannot see it.
void writeToStandardError(QtMsgType, const QMessageLogContext&, const QString& message) {
    fprintf(stderr, "%s\n", qPrintable(message));
}

TEST(StaffLogDeathTest, AnEndBeforeTheLogIsKnownSaysWhatLedToIt) {
    EXPECT_DEATH(
        {
            qInstallMessageHandler(writeToStandardError);
            const QtWarningsToLog warnings;
            qCWarning(qt) << "could not connect to display";
            qFatal("no Qt platform plugin could be initialized");
        },
        "could not connect to display\\s+no Qt platform plugin");
}

}  // namespace
}  // namespace ezu
