#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/files/system_calls.h"
#include "platform/text/failure.h"

namespace ezu {

Settings::Settings(const QString& path) : path_(path) {}

QString Settings::text(const QString& key, const QString& byDefault) const {
    // A value with commas that was typed into the file by hand is read as a list.
    const QString value = QSettings(path_, QSettings::IniFormat).value(key).toStringList().join(", ");
    return value.isEmpty() ? byDefault : value;
}

QString Settings::required(const QString& key) const {
    const QString value = text(key);
    if (value.isEmpty()) {
        throw Failure(QString("В файле настроек %1 не задан параметр %2. Обратитесь к администратору.")
                          .arg(QDir::toNativeSeparators(path_), key));
    }
    return value;
}

bool Settings::has(const QString& key) const {
    return QSettings(path_, QSettings::IniFormat).contains(key);
}

void Settings::set(const QString& key, const QString& value) {
    // The file is closed to others before a secret gets into it. Rewriting it puts a new file in its place, which
    // keeps its permissions on Linux but takes the folder's access list on Windows: it is closed again.
    if (QFile(path_).open(QFile::Append, QFile::ReadOwner | QFile::WriteOwner) && makeOwnerOnly(path_)) {
        QSettings file(path_, QSettings::IniFormat);
        file.setValue(key, value);
        file.sync();
        if (file.status() == QSettings::NoError && makeOwnerOnly(path_)) return;
    }
    throw Failure(QString("Не удалось записать файл настроек %1. Проверьте его содержимое и права доступа.")
                      .arg(QDir::toNativeSeparators(path_)));
}

}  // namespace ezu
