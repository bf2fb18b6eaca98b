// Linux only: this program's own rename and renameat take the place of the C library's, also for Qt. With
// EZU_TEST_KILLED_AT_RENAME=N set, the program is killed at its Nth rename, as in the middle of a commit. With
// EZU_TEST_PAUSED_AT_RENAME_TO=NAME set, it says "renaming" on its output before its first rename to a file of that
// name (in any folder) and waits for a line on its input, so that a test may act while that write is under way.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstdlib>
#include <cstring>

#include "steps.h"

namespace {

int renamed(int fromFolder, const char* from, int toFolder, const char* to) {
    static int renamesBeforeKill = qEnvironmentVariableIntValue("EZU_TEST_KILLED_AT_RENAME");
    static const char* pausedAt = std::getenv("EZU_TEST_PAUSED_AT_RENAME_TO");
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0) _exit(9);
    const char* folderEnd = std::strrchr(to, '/');
    if (pausedAt != nullptr && std::strcmp(folderEnd ? folderEnd + 1 : to, pausedAt) == 0) {
        pausedAt = nullptr;
        awaitNextStep("renaming\n");
    }
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    return renamed(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    return renamed(fromFolder, from, toFolder, to);
}
