/*
 * Gives the rows of the directory `f14_lpu` their running numbers and hands the numbered ones to a
 * report preview. The numbers are written into the table itself, so a call with another filter
 * replaces those of the one before.
 */
#include "structure/directory_prints.h"

namespace ezu::structure {

Records numberDirectory(Database& db, const RecordFilter& listed) {
    Records numbered;
    for (const Record& row : db.f14_lpu.by({"lpu_cod"}).records()) {
        const bool isListed = !listed || listed(row);
        if (isListed) numbered.push_back(row);
        // The size is read after the row was added, so it is the row's own number: of rows A, B
        // and C with B filtered out, they get 1, 0 and 2.
        row.set("nom_por", Decimal(isListed ? numbered.size() : 0));
    }
    return numbered;
}

void previewDirectory(Session& session, const QString& layout, const RecordFilter& listed) {
    // The directory belongs to no period.
    session.reports.preview(
        {layout, {{"f14_lpu", numberDirectory(session.db, listed)}}, {{"period_heading", QString()}}});
}

void previewStatuses(Session& session) {
    previewDirectory(session, "statys");
}

void previewStructures(Session& session) {
    previewDirectory(session, "struktr_lpu");
}

}  // namespace ezu::structure
