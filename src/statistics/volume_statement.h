#pragma once

#include <QString>

#include "app/settings.h"
#include "platform/table/table.h"
#include "platform/ui/dialogs.h"

// What the insurers accepted and paid: from the rows of the ST file to those of `st_00`.
namespace ezu::statistics {

enum class Volumes { Accepted, Paid };

/// The later ST files deliver four of the counts in parts.
enum class FileLayout { Earlier, Later };

/// The rows of the file that stand before the totals.
enum class Listed {
    None,
    /// Only the organisation's out-of-area row, with its caption.
    OutOfArea,
    /// All, each insurer's first under its name.
    ByInsurer,
    /// The same, and the out-of-area row has its caption.
    ByInsurerAndOutOfArea,
};

enum class Totals {
    /// Dentistry is left out.
    Brief,
    /// Dentistry has totals of its own, and the rows carry the organisation's code and the accepted money in all.
    Full,
};

struct VolumeRows {
    Volumes volumes;
    Listed listed;
    Totals totals;
    FileLayout fileLayout = FileLayout::Earlier;
};

/// The statement of one organisation; one without rows gets totals of zeros.
void fillVolumeStatement(Table& statement, const Table& input, const QString& code, VolumeRows options,
                         const Settings& settings, Dialogs& ui);

/// The paid totals of the whole file, which has the later layout. `code` only marks the rows.
void fillRegionalPaidStatement(Table& statement, const Table& input, const QString& code, Dialogs& ui);

}  // namespace ezu::statistics
