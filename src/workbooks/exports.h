#pragma once

#include "app/session.h"
#include "db/submissions.h"
#include "platform/xls/workbook.h"

// Form No. 14 from the stores into a workbook that exists already. The panel tests the access code and the typed
// period first; the figures are always those of the workbook's own period.
namespace ezu::workbooks {

/// "ПЕРЕДАЧА в EXEL 14-ОМС" of the fund, for the organisation picked in the list.
void exportPickedOrganisation(Session& session);
/// "ВЫГРУЗКА в EXEL 14-ОМС": another file of the same organisation, with the signature block.
void exportPickedOrganisationSigned(Session& session);
/// "ПЕРЕДАЧА в EXEL 14-ОМС" of the organisation edition.
void exportOwnForm(Session& session);

/// The intermediate record into sheets 4 to 8 of the fixed template.
void exportToFixedTemplate(Session& session);
/// "ПЕРЕДАЧА в EXEL(ст)": sheet 4 alone, with zeros in its cells that carry no figure.
void exportHospitalToFixedTemplate(Session& session);

/// Sheets 4 to 8. A store without the record gives zeros.
void writeCareSheets(Workbook& book, const Database& db, const SubmissionKey& key);

}  // namespace ezu::workbooks
