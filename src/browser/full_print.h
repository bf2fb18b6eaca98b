#pragma once

#include "app/session.h"

// Form No. 14 with all its columns: "ВСЕГО", "Баз.ОМС" and the patients insured elsewhere.
namespace ezu::browser {

/// "ПЕЧАТЬ ф. №14-Ф": six previews of whatever the work tables hold.
///
/// Beside what a PrintedForm gives, the layouts have a table for each sheet: `section1`, `section1_more`, `hospital`,
/// `polyclinic`, `dentistry`, `dayHospital` and `ambulance`, with one row for each cell (`code`, `caption`, `unit`,
/// `figure`, `has_figure`, `is_money`, `is_subline`), and the same name with `_columns` for its headings (`part`,
/// `title`, `number`).
void previewWorkTables(Session& session);

/// F3: the same for the submission of a directory row, even if nothing is stored.
void previewSubmission(Session& session, const Record& directoryRow);

}  // namespace ezu::browser
