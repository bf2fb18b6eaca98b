// Linux only: this program's own flock takes the place of the C library's, also for Qt. It lets a test act at the
// moment between opening a file named ezu.lock and locking it, at which a start could once lose the database to
// another or take it from one. With EZU_TEST_LOCK_DELAY_MS set, it waits that long there. With EZU_TEST_LOCK_STEPS
// set, it says "locking" on its output there and waits for a line on its input, so that a test may change the lock
// meanwhile, whatever the time that it takes.

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QThread>

#include "steps.h"

namespace {

bool isTheLock(int file) {
    return QFileInfo(QString("/proc/self/fd/%1").arg(file)).symLinkTarget().endsWith("/ezu.lock");
}

}  // namespace

extern "C" int flock(int file, int operation) {
    const int delayMs = qEnvironmentVariableIntValue("EZU_TEST_LOCK_DELAY_MS");
    const bool inSteps = qEnvironmentVariableIsSet("EZU_TEST_LOCK_STEPS");
    if ((delayMs > 0 || inSteps) && isTheLock(file)) {
        if (delayMs > 0) QThread::msleep(delayMs);
        if (inSteps) awaitNextStep("locking\n");
    }
    return static_cast<int>(syscall(SYS_flock, file, operation));
}
