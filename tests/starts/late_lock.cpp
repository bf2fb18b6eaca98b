// Linux only: this program's own flock takes the place of the C library's, also for Qt. With EZU_TEST_LOCK_DELAY_MS
// set, it waits that long before it locks a file named ezu.lock: the moment between opening the lock and taking it,
// at which a start could once lose the database to another or take it from one.

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QThread>

extern "C" int flock(int file, int operation) {
    const int delayMs = qEnvironmentVariableIntValue("EZU_TEST_LOCK_DELAY_MS");
    if (delayMs > 0 && QFileInfo(QString("/proc/self/fd/%1").arg(file)).symLinkTarget().endsWith("/ezu.lock")) {
        QThread::msleep(delayMs);
    }
    return static_cast<int>(syscall(SYS_flock, file, operation));
}
