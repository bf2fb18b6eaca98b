#include "app/staff_log.h"

#include <QLoggingCategory>

#include "platform/files/files.h"
#include "platform/text/code_page.h"
#include "support/installation.h"

namespace ezu {
namespace {

using StaffLog = OrganisationTest;

// The tests keep Qt's default category quiet, and this one speaks in its place.
const QLoggingCategory qt("qt.test");

/// What a warning leaves on standard error.
QString warnedOnStandardError(const QString& warning) {
    testing::internal::CaptureStderr();
    qCWarning(qt).noquote() << warning;
    return QString::fromStdString(testing::internal::GetCapturedStderr());
}

TEST_F(StaffLog, QtsWarningsGoToTheLogWhileItCanBeWritten) {
    const QString logPath = session.dataPath("InStaff.log");
    {
        const QtWarningsToLog routed(session);
        EXPECT_EQ(warnedOnStandardError("Broken filename passed to function"), "");
        EXPECT_THAT(decode(readFile(logPath), CodePage::Windows1251),
                    MatchesPattern("15.07.2020 [0-9:]{8} [AP]M - Qt: Broken filename passed to function\r\n"));
        removeFile(logPath);
        makeFolder(logPath);
        EXPECT_THAT(warnedOnStandardError("On standard error"), HasText("On standard error"));
    }
    EXPECT_THAT(warnedOnStandardError("Once more"), HasText("Once more"));
}

}  // namespace
}  // namespace ezu
