#pragma once

#include "app/session.h"
#include "workbooks/workbook_files.h"

namespace ezu::structure {

inline const workbooks::WorkbookKind sectionWorkbook{"INP_EXEL", "f_14med_MO_22015_", {"2016", "2 ", "6 "}};

/// Loads section 1 of every waiting workbook into the work copies `r_0_0` and `r_0_0a`, and archives the workbooks.
/// One that cannot be loaded is reported and changes nothing; the others are still loaded.
void loadSectionWorkbooks(Session& session);

}  // namespace ezu::structure
