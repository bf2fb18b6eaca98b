#include "discrepancies/normative_totals.h"

#include <functional>

#include "app/notices.h"
#include "db/rows.h"
#include "db/volumes.h"
#include "summary/region.h"
#include "summary/regional_statistics.h"

namespace ezu::discrepancies {
namespace {

bool isRegional(const Record& row) {
    return row.trimmed("lpu_cod") == regionalCode;
}

void rebuildRegionalNormatives(Table& normatives, QDate today) {
    const Records rows = organisationsRows(normatives);
    // With nothing to add up, a regional row that came with the table is all that we have.
    if (rows.empty()) return;
    normatives.removeWhere(isRegional);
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

Records organisationsRows(const Table& table) {
    return filtered(table.by({"lpu_cod"}).records(), std::not_fn(isRegional));
}

}  // namespace ezu::discrepancies
