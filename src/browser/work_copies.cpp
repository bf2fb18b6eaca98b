/*
 * Turns a list row into the working organisation and period, finds the stored submission and
 * copies it into work tables. The key from chooseRow links these steps, and the target database is
 * a parameter, so the copies need not go to the session's own tables.
 */
#include "browser/work_copies.h"

#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/rows.h"

namespace ezu::browser {

// The session changes before anything is looked up under the key, and nothing here puts it back.
SubmissionKey chooseRow(Session& session, const Record& row) {
    session.setReportingPeriod(Period::of(row));
    session.lpucod = row.text("lpu_cod");
    session.werty = 1;
    return SubmissionKey::of(row);
}

SubmissionKey withShortCode(const SubmissionKey& key) {
    // Code "0512" becomes "05"; one of two characters or fewer stays as it is.
    return {key.code.left(2), key.period};
}

Record requireSubmission(Session& session, const SubmissionKey& key) {
    const Record stored = findSubmission(session.db.med14_s, key);
    if (!stored) session.ui.show({noSubmissionText, Icon::Stop, "ВНИМАНИЕ !!! НЕТ ДАННЫХ"});
    return stored;
}

void copyForm14(Session& session, const SubmissionKey& key, Database& target) {
    const Database& db = session.db;
    const QDate today = session.clock.today();
    // Cleared on failure because the checks take an empty f14_med to mean that there is no form to
    // test.
    if (!copyToWorkTable(db.med14_s, target.f14_med, key, form14::allFields(), today)) target.f14_med.clear();
    // A missing basic programme is reported, but the remaining tables are still filled.
    if (!copyToWorkTable(db.med14_s_5, target.f14_med_5, key, without(form14::allFields(), {"pr"}), today)) {
        session.ui.show({"НЕТ ФАЙЛА ПО БАЗОВОЙ ПРОГРАММЕ ОМС за данный год,квартал,месяц", Icon::Stop,
                         "ВНИМАНИЕ !!! НЕТ ДАННЫХ(нажм.кл.)"});
    }
    if (copyToWorkTable(db.med14_s_55, target.f14_med_55, key, form14::header() + form14::outOfAreaLines(), today)) {
        session.writeIdentityTo(target.f14_med_55.first());
    }
    const SubmissionKey gridKey = withShortCode(key);
    copyToWorkTable(db.s_0_0, target.r_0_0, gridKey, firstGridCells(), today);
    copyToWorkTable(db.s_0_0a, target.r_0_0a, gridKey, without(secondGridCells(), gridCells(11, {6, 13})), today);
}

}  // namespace ezu::browser
