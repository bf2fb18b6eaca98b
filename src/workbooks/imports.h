#pragma once

#include "app/session.h"

// Form No. 14 from a workbook into the stores, all or nothing. The panel tests the access code and the typed period
// first; the figures are always filed under the workbook's own period.
namespace ezu::workbooks {

/// "ПРИЕМ с EXEL ф.№14-ОМС" of the fund: loads the workbook that the user picks in `INP_EXEL`, checks its section 1
/// and moves it into the archive folder.
void importPickedWorkbook(Session& session);
/// "ПРИЕМ с EXEL ф.№14-ОМС" of the organisation edition.
void importOwnForm(Session& session);

/// Loads the fixed template under the code in the name of the one workbook that waits in `IMPORT/EXEL`. That
/// workbook itself is never opened.
void importFixedTemplate(Session& session);
/// "ПРИЕМ с EXEL(ст)": the fixed template without its section 1, into the intermediate record.
void importFixedTemplateCareSheets(Session& session);

}  // namespace ezu::workbooks
