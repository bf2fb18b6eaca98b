#pragma once

#include <QString>
#include <optional>

#include "app/session.h"

namespace ezu {

/// Every file and folder that the program asks its user to pick.
enum class Pick {
    /// "ЗАГРУЗКА  ЛПУ" of the fund, "ЗАГР. с ДИСК" of an organisation.
    Package,
    /// "ЗАГР. ф.14-БУХ".
    AccountingForm,
    /// "ПРИЕМ с EXEL ф.№14-ОМС".
    IncomingWorkbook,
    /// The exchange through the fixed workbook template, which asks only whether to go on.
    FixedTemplate,
    /// F5 in the list of organisations.
    SubmissionFolder,
    /// "ВЫГРУЗКА СПРАВОЧНИКА в ЛПУ ".
    StructureFolder,
    /// "*" beside "Куда Копировать".
    DisketteFolder,
};

/// Shows the picker of `what` with its title, starting folder and pattern, and remembers the choice where the action
/// that reads it looks (`per6` or `per7` of `prom_f14`). The path is spelt with the system's own separators, a folder
/// with its closing one. A cancel gives nothing and leaves what was remembered.
std::optional<QString> pick(Session& session, Pick what);

/// `folder` spelt with the system's own separators and one closing separator.
QString withSeparator(const QString& folder);

}  // namespace ezu
