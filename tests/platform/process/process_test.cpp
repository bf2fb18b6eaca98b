// The children of the program end with it, and their memory keeps its bound: the system's own, or a watch's.
#include <QCoreApplication>
#include <QProcess>

#include "platform/process/process.h"
#include "support/testing.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#endif

namespace ezu {
namespace {

QString child() {
    return QCoreApplication::applicationDirPath() + "/ezu-child";
}

/// A process held from now on, while its number is still its own, so that it is the same process whatever the
/// system numbers later: the test ends it if nothing else did.
class Held {
public:
    explicit Held(qint64 processId)
#ifdef Q_OS_WIN
        : process_(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, DWORD(processId))){}
#else
        : process_(int(syscall(SYS_pidfd_open, pid_t(processId), 0))) {
    }
#endif
          Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    ~Held() {
        if (!isHeld()) return;
#ifdef Q_OS_WIN
        TerminateProcess(process_, 1);
        CloseHandle(process_);
#else
        syscall(SYS_pidfd_send_signal, process_, SIGKILL, nullptr, 0);
        close(process_);
#endif
    }

    bool isHeld() const {
#ifdef Q_OS_WIN
        return process_ != nullptr;
#else
        return process_ >= 0;
#endif
    }

    /// Whether it has ended; one that nobody has reaped yet has ended too.
    bool hasEnded() const {
#ifdef Q_OS_WIN
        return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
#else
        pollfd ended{process_, POLLIN, 0};
        return poll(&ended, 1, 0) == 1;
#endif
    }

private:
#ifdef Q_OS_WIN
    HANDLE process_;
#else
    int process_;
#endif
};

/// Wine accepts the limit of a job and keeps none, and tells a program its own time worked for that of another.
bool underWine() {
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
    // Its parent waits for ever without reaping it: the number is still the child's.
    const Held child(started);
    ASSERT_TRUE(child.isHeld());
    EXPECT_FALSE(child.hasEnded());
    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(patienceMs));
    // The system ends it at once; a few seconds allow for a machine under load.
    constexpr int endsWithinMs = 10'000;
    EXPECT_TRUE(waitUntil([&] { return child.hasEnded(); }, endsWithinMs)) << "the child " << started << " lives on";
}

/// What a process has worked is its own work on the processors: a child that waits adds none, one that spins adds its
/// time, however long the machine makes it wait for its turn, and one that has ended has none to tell.
TEST(Children, TheTimeWorkedIsAProcesssOwnWork) {
    if (underWine()) GTEST_SKIP() << "Wine tells a program its own time worked for that of another";
    QProcess waiting, spinning;
    ASSERT_TRUE(startProgram(waiting, child(), {"waits"}));
    ASSERT_TRUE(startProgram(spinning, child(), {"spins"}));
    EXPECT_TRUE(waitUntil([&] { return workedMs(spinning.processId()) >= 2000; }));
    EXPECT_LT(workedMs(waiting.processId()), workedMs(spinning.processId()) / 2);
    const qint64 ended = spinning.processId();
    spinning.kill();
    ASSERT_TRUE(spinning.waitForFinished(patienceMs));
    EXPECT_EQ(workedMs(ended), 0);
    waiting.kill();
    waiting.waitForFinished(patienceMs);
}

TEST(Memory, AProcessGetsNoMoreThanItsBound) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "Under the address sanitizer the bound is the watch's";
#endif
    if (underWine()) GTEST_SKIP() << "Wine keeps no limit of a job; the watch keeps the bound";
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

/// A fault where an allocation failed unchecked is the bound's: the child ends with the status that it asked for. Any
/// other crash stays a crash. Under Wine, which keeps no bound, the child holds nearly all of it itself.
TEST(Memory, ACrashAtTheBoundEndsWithItsStatusAndAnyOtherStaysACrash) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "Under the address sanitizer the bound is the watch's";
#endif
    constexpr qint64 bound = 256 << 20;
    const struct {
        qint64 takes;
        bool atBound;
    } cases[]{{0, false}, {96 << 20, false}, {bound, true}};
    for (const auto& [takes, atBound] : cases) {
        QProcess crashing;
        ASSERT_TRUE(startProgram(crashing, child(), {"crashes", QString::number(bound), QString::number(takes)}));
        ASSERT_TRUE(crashing.waitForFinished(patienceMs));
        if (atBound) {
            EXPECT_EQ(crashing.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(crashing.exitCode(), 4);
        } else {
            EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit) << takes << " " << crashing.exitCode();
        }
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
