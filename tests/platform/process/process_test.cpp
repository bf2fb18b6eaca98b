// The children of the program end with it, and their memory keeps its bound: the system's own, or a watch's.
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

/// Wine accepts the limit of a job and keeps none.
bool systemKeepsNoLimit() {
#ifdef Q_OS_WIN
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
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

TEST(Memory, AProcessGetsNoMoreThanItsBound) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "Under the address sanitizer the bound is the watch's";
#endif
    if (systemKeepsNoLimit()) GTEST_SKIP() << "Wine keeps no limit of a job; the watch keeps the bound";
    constexpr qint64 bound = 192 << 20;
    const struct {
        qint64 takes;
        int status;
    } cases[]{{32 << 20, 0}, {2 * bound, 3}};
    for (const auto& [takes, status] : cases) {
        QProcess limited;
        ASSERT_TRUE(startProgram(limited, child(), {"limited", QString::number(bound), QString::number(takes)}));
        ASSERT_TRUE(limited.waitForFinished(patienceMs));
        EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit) << takes;
        EXPECT_EQ(limited.exitCode(), status) << takes;
    }
}

TEST(Memory, AWatchEndsAChildThatHoldsMoreThanItsBound) {
    constexpr qint64 bound = 100 << 20;
    const struct {
        qint64 grows;
        bool ended;
    } cases[]{{20 << 20, false}, {6 * bound, true}};
    for (const auto& [grows, ended] : cases) {
        QProcess growing;
        ASSERT_TRUE(startProgram(growing, child(), {"grows", QString::number(grows)}));
        const MemoryWatch watch(growing, bound);
        // This thread is held meanwhile, as the windows' is by a long step: the watch looks from its own.
        ASSERT_TRUE(growing.waitForFinished(patienceMs));
        EXPECT_EQ(watch.endedChild(), ended) << grows;
        EXPECT_EQ(growing.exitStatus() == QProcess::NormalExit && growing.exitCode() == 0, !ended) << grows;
    }
}

#ifdef Q_OS_WIN
/// The caller's own way of starting a process, which counts its starts.
struct CountedStart {
    int* starts;
    void operator()(QProcess::CreateProcessArguments*) const { ++*starts; }
};

TEST(Children, AProcessStartedAgainKeepsItsCallersWayOfStarting) {
    int starts = 0;
    QProcess process;
    process.setCreateProcessArgumentsModifier(CountedStart{&starts});
    for (int start = 1; start <= 2; ++start) {
        ASSERT_TRUE(startProgram(process, child(), {"grows", "0"}));
        ASSERT_TRUE(process.waitForFinished(patienceMs));
        EXPECT_EQ(starts, start);
        // Not wrapped anew at each start.
        EXPECT_NE(process.createProcessArgumentsModifier().target<CountedStart>(), nullptr) << start;
    }
}
#endif

}  // namespace
}  // namespace ezu
