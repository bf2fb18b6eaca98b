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

TEST_F(StaffLog, QtsWarningsWaitForTheLogAndGoToStandardErrorOnlyWhenItCannotTakeThem) {
    const QString logPath = session.dataPath("InStaff.log");
    const QString time = " [0-9:]{8} [AP]M - Qt: ";
    {
        QtWarningsToLog warnings;
        EXPECT_EQ(warnedOnStandardError("While the application starts"), "");
        warnings.logInto(logPath);
        EXPECT_EQ(warnedOnStandardError("Broken filename passed to function"), "");
        EXPECT_THAT(decode(readFile(logPath), CodePage::Windows1251),
                    MatchesPattern("[0-9.]{10}" + time + "While the application starts\r\n[0-9.]{10}" + time +
                                   "Broken filename passed to function\r\n"));
        removeFile(logPath);
        makeFolder(logPath);
        EXPECT_THAT(warnedOnStandardError("On standard error"), HasText("On standard error"));
    }
    EXPECT_THAT(warnedOnStandardError("Once more"), HasText("Once more"));

    testing::internal::CaptureStderr();
    {
        const QtWarningsToLog warnings;
        qCWarning(qt) << "Never logged";
    }
    EXPECT_THAT(QString::fromStdString(testing::internal::GetCapturedStderr()), HasText("Never logged"));
}

}  // namespace
}  // namespace ezu
