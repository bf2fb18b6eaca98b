#pragma once

#include <QString>

namespace ezu::admin {

/// Gives the folder every subfolder, setting, table, layout and template of both editions that it lacks. What is
/// there already stays as it is.
void initInstallation(const QString& rootFolder, const QString& regionCode, const QString& fundCode);

}  // namespace ezu::admin
