#include "platform/files/system_calls.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ezu {

#ifdef Q_OS_WIN

bool syncFile(QFileDevice& file) {
    return file.flush() && _commit(file.handle()) == 0;
}

// The file system keeps its own log of names, and a folder cannot be flushed.
void syncFolderOf(const QString&) {}

#else

bool syncFile(QFileDevice& file) {
    return file.flush() && fsync(file.handle()) == 0;
}

void syncFolderOf(const QString& path) {
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

#endif

}  // namespace ezu
