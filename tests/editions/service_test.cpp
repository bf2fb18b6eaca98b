#include <QCoreApplication>
#include <QProcess>

#include "support/testing.h"

namespace ezu {
namespace {

/// Runs `ezu-service` with the words, which stop it before any start-up, and gives its standard error.
QString refusal(const QStringList& words) {
    QProcess process;
    if (!startProgram(process, QCoreApplication::applicationDirPath() + "/ezu-service", words)) return {};
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2) << words.join(' ').toStdString();
    return QString::fromUtf8(process.readAllStandardError());
}

// The user starts it from a console and types module names there, so what it answers is Russian too.
TEST(Service, RefusesAWrongCommandLineInRussian) {
    for (const QStringList& words : {QStringList{}, {"both"}}) {
        const QString text = refusal(words);
        EXPECT_THAT(text, HasText("Использование: ezu-service mo|fund")) << words.join(' ').toStdString();
        EXPECT_THAT(text, HasText("fund - редакция фонда"));
    }
    EXPECT_EQ(refusal({"mo", "vgr_00_oms", "vgr_00_om"}).trimmed(), "ezu-service: нет модуля vgr_00_om");
}

}  // namespace
}  // namespace ezu
