#pragma once

#include "app/session.h"

namespace ezu::panels {

/// "ВОССТАНОВЛ. БД": empties the buffers and the error list. Indexes are always current, so it only names them.
void restoreOrganisationDatabase(Session& session);
void restoreFundDatabase(Session& session);

/// Reads the nine department tables of the folder `IMPORT` anew.
void readDepartmentStatistics(Session& session);

/// Asks for a table of accounting figures, keeps its path in `per6` and loads it.
void chooseAndLoadAccountingForm(Session& session);
/// Loads the table named in `per6` into `spr_124_bux`. An organisation takes only its own row.
void loadAccountingForm(Session& session);

/// Makes sure that the signed-in organisation has its workbook, which the template becomes the first time.
void provideOwnWorkbook(Session& session);

}  // namespace ezu::panels
