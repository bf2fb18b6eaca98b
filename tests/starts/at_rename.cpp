// Linux only: this program's own rename takes the place of the C library's, also for Qt. With
// EZU_TEST_KILLED_AT_RENAME=N set, the program is killed at its Nth rename, as in the middle of a commit. With
// EZU_TEST_PAUSED_AT_RENAME=N set, it says "renaming" on its output before its Nth rename and waits for a line on its
// input, so that a test may act while that write is under way.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QtGlobal>

#include "steps.h"

extern "C" int rename(const char* from, const char* to) noexcept {
    static int renamesBeforeKill = qEnvironmentVariableIntValue("EZU_TEST_KILLED_AT_RENAME");
    static int renamesBeforePause = qEnvironmentVariableIntValue("EZU_TEST_PAUSED_AT_RENAME");
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0) _exit(9);
    if (renamesBeforePause > 0 && --renamesBeforePause == 0) awaitNextStep("renaming\n");
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
