// The children of the program end with it.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "platform/process/process.h"
#include "support/testing.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ezu {
namespace {

QString child() {
    return QCoreApplication::applicationDirPath() + "/ezu-child";
}

/// Whether the process has ended. On Linux one that nobody has reaped yet has ended too.
bool hasEnded(qint64 processId) {
#ifdef Q_OS_WIN
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(processId));
    if (!process) return true;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    QFile state(QString("/proc/%1/stat").arg(processId));
    if (!state.open(QIODevice::ReadOnly)) return true;
    // Its name, in parentheses, may hold any character; its state follows it.
    const QByteArray line = state.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
#endif
}

TEST(Children, AChildEndsWithTheProgramThatStartedItWhenThatIsKilled) {
    QProcess parent;
    ASSERT_TRUE(startProgram(parent, child(), {"parent"}));
    ASSERT_TRUE(waitUntil([&] {
        parent.waitForReadyRead(100);
        return parent.canReadLine();
    }));
    const qint64 started = parent.readLine().trimmed().toLongLong();
    ASSERT_GT(started, 0);
    EXPECT_FALSE(hasEnded(started));
    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(patienceMs));
    EXPECT_TRUE(waitUntil([&] { return hasEnded(started); })) << "the child " << started << " lives on";
}

}  // namespace
}  // namespace ezu
