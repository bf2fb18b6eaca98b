#include "platform/files/system_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ezu {

#ifdef Q_OS_WIN

bool syncFile(QFileDevice& file) {
    return file.flush() && _commit(file.handle()) == 0;
}

// The file system keeps its own log of names, and a folder cannot be flushed.
void syncFolderOf(const QString&) {}

QString spellingOnDisk(const QString& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), &found);
    if (search == INVALID_HANDLE_VALUE) return QFileInfo(path).fileName();
    FindClose(search);
    return QString::fromWCharArray(found.cFileName);
}

#else

bool syncFile(QFileDevice& file) {
    return file.flush() && fsync(file.handle()) == 0;
}

QString spellingOnDisk(const QString& path) {
    return QFileInfo(path).fileName();
}

void syncFolderOf(const QString& path) {
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

#endif

void preferLargePages([[maybe_unused]] QByteArray& buffer) {
#ifdef MADV_HUGEPAGE
    constexpr size_t largePage = 2 << 20;
    void* start = buffer.data();
    size_t size = buffer.size();
    if (std::align(largePage, largePage, start, size)) madvise(start, size - size % largePage, MADV_HUGEPAGE);
#endif
}

}  // namespace ezu
