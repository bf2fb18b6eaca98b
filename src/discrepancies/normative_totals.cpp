#include "discrepancies/normative_totals.h"

#include "app/notices.h"
#include "db/rows.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "summary/region.h"
#include "summary/regional_statistics.h"

namespace ezu::discrepancies {
namespace {

void rebuildRegionalNormatives(Table& normatives, QDate today) {
    const Records rows = organisationsRows(normatives);
    // With nothing to add up, a regional row that came with the table is all that we have.
    if (rows.empty()) return;
    normatives.removeWhere(isRegional("lpu_cod"));
    const Record total = normatives.append(rows.front());
    setFields(total, {{"lpu_cod", regionalCode}, {"lpu_name", summary::regionTitle}, {"data_ras", today}});
    setTotals(total, rows, normatives.schema().numberNames());
}

}  // namespace

void totalNormatives(Session& session) {
    rebuildRegionalNormatives(session.db.f14_med_2015n, session.clock.today());
    summary::rebuildOutOfAreaTotal(session.db.f14_mtr_00011n);
}

void formOrganisationNormatives(Session& session) {
    reportNotSupplied(session.ui, "zagr_2015_nov_lpu", session.db.f14_med_2015n.name());
}

}  // namespace ezu::discrepancies
