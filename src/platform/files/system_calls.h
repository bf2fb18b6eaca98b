#pragma once

#include <QFileDevice>
#include <QString>

// What neither Qt nor the standard library offers. Only this file's source knows the operating system.
namespace ezu {

/// Returns once what was written to the open file is on the disk; false when that failed.
bool syncFile(QFileDevice& file);

/// Does the same for the names in the folder of `path`, where the system needs and allows it.
void syncFolderOf(const QString& path);

}  // namespace ezu
