#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "platform/files/file_failures.h"
#include "platform/files/system_calls.h"

namespace ezu {
namespace {

std::filesystem::path systemPath(const QString& path) {
    return QFileInfo(path).filesystemFilePath();
}

QString entryIn(const QDir& folder, const QString& name) {
    if (name == "." || name == "..") return folder.filePath(name);
    if (folder.exists(name)) return folder.filePath(spellingOnDisk(folder.filePath(name)));
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    }
    return folder.filePath(name);
}

/// The cause that the system gives, in the users' words and with what to do where it is a common one.
QString causeOf(const std::error_code& error) {
    if (error == std::errc::no_space_on_device) return "на диске нет места. Освободите место и повторите.";
    if (error == std::errc::no_such_file_or_directory) return "файл или папка не найдены. Проверьте путь.";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "нет доступа. Проверьте права доступа и закройте файл в других программах.";
    }
    if (error == std::errc::read_only_file_system) return "диск защищен от записи.";
    if (error == std::errc::device_or_resource_busy) return "файл открыт другой программой. Закройте его и повторите.";
    return QString::fromLocal8Bit(error.message()).trimmed() + '.';
}

}  // namespace

QString pathIn(const QString& folder, const QString& relative) {
    QString path = folder;
    for (const QString& name : QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        path = entryIn(QDir(path), name);
    }
    return QDir::cleanPath(path);
}

QStringList listFiles(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool fileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool isSameFile(const QString& first, const QString& second) {
    std::error_code eitherAbsent;
    return std::filesystem::equivalent(systemPath(first), systemPath(second), eitherAbsent);
}

void requireFile(const QString& path) {
    if (!fileExists(path)) throw fileFailure(path, "не найден. Проверьте, что он находится в этой папке.");
}

QByteArray readFile(const QString& path, qint64 sizeLimit) {
    requireFile(path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (file.size() > sizeLimit) throw fileFailure(path, "слишком велик. Проверьте, тот ли это файл.");
        QByteArray content(file.size(), Qt::Uninitialized);
        preferLargePages(content);
        if (file.read(content.data(), content.size()) == content.size()) return content;
    }
    throw fileFailure(path, "не удалось прочитать. Проверьте права доступа и закройте его в других программах.");
}

void writeFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && syncFile(file);
    if (!written || !file.commit()) throw writeFailure(path);
    syncFolderOf(path);
}

void copyFile(const QString& source, const QString& target) {
    if (!isSameFile(source, target)) writeFile(target, readFile(source));
}

void renameFile(const QString& from, const QString& to) {
    const std::error_code error = renameEntry(from, to);
    if (error == std::errc::cross_device_link) {
        copyFile(from, to);
        removeFile(from);
    } else if (error) {
        throw fileFailure(from, "не удалось переименовать в " + QDir::toNativeSeparators(to) + ": " + causeOf(error));
    }
    syncFolderOf(to);
}

void removeFile(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw fileFailure(path, "не удалось удалить. Проверьте права доступа и закройте его в других программах.");
    }
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw Failure("Папку " + QDir::toNativeSeparators(path) +
                      " не удалось создать. Проверьте путь и права доступа.");
    }
}

}  // namespace ezu
