#include "app/staff_log.h"

#include <QLoggingCategory>
#include <cstdio>

#include "platform/files/files.h"
#include "platform/text/code_page.h"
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
    const QString logPath = session.dataPath("InStaff.log");
};

TEST_F(StaffLog, QtsWarningsWaitForTheLogAndGoToStandardErrorOnlyWhenItCannotTakeThem) {
    const QString time = " [0-9:]{8} [AP]M - Qt: ";
    {
        QtWarningsToLog warnings;
        qCWarning(qt) << "While the application starts";
        warnings.logInto(logPath);
        qCWarning(qt) << "Broken filename passed to function";
        EXPECT_THAT(onStandardError, IsEmpty());
        EXPECT_THAT(decode(readFile(logPath), CodePage::Windows1251),
                    MatchesPattern("[0-9.]{10}" + time + "While the application starts\r\n[0-9.]{10}" + time +
                                   "Broken filename passed to function\r\n"));
        removeFile(logPath);
        makeFolder(logPath);
        qCWarning(qt) << "Not in the log";
    }
    qCWarning(qt) << "Once more";
    {
        const QtWarningsToLog warnings;
        qCWarning(qt) << "Never logged";
    }
    EXPECT_THAT(onStandardError, ElementsAre("Not in the log", "Once more", "Never logged"));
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
