#pragma once

#include <QDir>
#include <QString>

#include "platform/text/failure.h"

namespace ezu {

/// "Файл <path> <trouble>", with the path as the user's system writes it.
inline Failure fileFailure(const QString& path, const QString& trouble) {
    return Failure("Файл " + QDir::toNativeSeparators(path) + " " + trouble);
}

inline Failure writeFailure(const QString& path) {
    return fileFailure(
        path,
        "не удалось записать. Проверьте, что папка существует, на диске есть место, а файл не защищен от записи и не открыт другой программой.");
}

}  // namespace ezu
