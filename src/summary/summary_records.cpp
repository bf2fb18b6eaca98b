/*
 * Reduces many stored rows to one regional row per work table. Two paths lead there: `summarise`
 * empties a buffer and totals the given records in it, while `totalWithoutRegion` first drops rows
 * already under the regional code and leaves the rest to `replaceByTotal`. Callers then put a
 * code, name, date or signatures on the result where needed. The G tables of form No. 62 are
 * copied, not summed.
 */
#include "summary/summary_records.h"

#include "app/notices.h"
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/schemas.h"
#include "db/submissions.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "summary/region.h"

namespace ezu::summary {
namespace {

/// The sum of one record is dated today; that of several takes the date of the last. Absent without records.
Record summarise(Session& session, const Records& records, const FieldList& figures, Table& buffer,
                 const QString& code) {
    // Emptied before the test for records, so that a period without submissions leaves no total of
    // an earlier run behind.
    buffer.clear();
    if (records.empty()) return {};
    const QDate date = records.size() == 1 ? session.clock.today() : records.back().date("data_ras");
    Record total = startWorkRecord(buffer, {code, session.reportingPeriod()}, date);
    setTotals(total, records, figures);
    return total;
}

Record totalWithoutRegion(Session& session, Table& result, const Table& source, const Records& records) {
    // A regional row can itself be a total, and counting it would add the organisations twice: 10
    // and 20 with a stored total of 30 would give 60. The match is by prefix, so longer codes that
    // begin with `regionalCode` are dropped too.
    const Records counted =
        filtered(records, [](const Record& record) { return !record.text("lpu_cod").startsWith(regionalCode); });
    return replaceByTotal(session.storage, result, source, counted);
}

void totalSection(Session& session, Table& work, const Table& store) {
    const Period period = session.reportingPeriod();
    if (const Record total = totalWithoutRegion(session, work, store, submissionsOf(store, period))) {
        // Until this line the total carries an organisation's code.
        total.set("lpu_cod", regionalCode);
        total.set("data_ras", session.clock.today());
    }
    showIndexing(session.ui);
}

// No period is asked for here, unlike in `totalSection`: the rows are taken whatever their period,
// save the regional ones.
Record totalNormatives(Session& session, Table& result, const Table& source) {
    return totalWithoutRegion(session, result, source, source.by({"lpu_cod"}).records());
}

}  // namespace

void summariseColumn(Session& session, const Records& submissions, Table& buffer) {
    const Record total = summarise(session, submissions, form14::lines(), buffer, summaryCode);
    if (!total) return;
    total.set("lpu_name", regionTitle);
    // The order of `submissions` matters: these two fields come from the first record, the
    // signatures and the mark `pr` from the last. Without submissions there is no total, so
    // `front` and `back` are not reached on an empty list.
    total.copyFrom(submissions.front(), {"tfoms_0", "tfoms_par"});
    total.copyFrom(submissions.back(), form14::signatures() + FieldList{"pr"});
}

void summariseOutOfArea(Session& session) {
    Database& db = session.db;
    const Records submissions = organisationsSubmissions(session, db.med14_s_55);
    const Record total = summarise(session, submissions, form14::outOfAreaLines(), db.f14_med_foms55, summaryCode);
    if (total) total.set("lpu_name", regionTitle);
}

void summariseSection1(Session& session) {
    Database& db = session.db;
    const Period period = session.reportingPeriod();
    // The two grids are summed apart, so one buffer may hold a record while the other stays empty.
    summarise(session, submissionsOf(db.s_0_0, period), firstGridCells(), db.r_0_0, regionalCode);
    summarise(session, submissionsOf(db.s_0_0a, period), secondGridCells(), db.r_0_0a, regionalCode);
}

void takeRegionalForm62(Session& session) {
    Database& db = session.db;
    // `section` supplies the names of the number fields to copy, so each store, its work table and
    // its schema must stay matched.
    const auto take = [&](const Table& store, Table& work, const Schema& section) {
        copyToWorkTable(store, work, {regionalCode, session.reportingPeriod()}, section.numberNames(),
                        session.clock.today());
    };
    take(db.s_62_5g, db.r_62_5g, schemas::s_62_5());
    take(db.s_62_51g, db.r_62_51g, schemas::s_62_51());
    take(db.s_62_3g, db.r_62_3g, schemas::s_62_3());
    take(db.s_62_6g, db.r_62_6g, schemas::s_62_6());
    take(db.s_62_2g, db.r_62_2g, schemas::s_62_2());
    take(db.s_62_4g, db.r_62_4g, schemas::s_62_4());
}

void totalForm62AndNormatives(Session& session) {
    Database& db = session.db;
    // Switched off before the first total, for all that follow, and not switched back on here.
    session.confirmsOverwrite = false;
    totalSection(session, db.r_62_6, db.s_62_6);
    totalSection(session, db.r_62_4, db.s_62_4);
    totalSection(session, db.r_62_2, db.s_62_2);
    totalSection(session, db.r_62_3, db.s_62_3);
    totalSection(session, db.r_62_5, db.s_62_5);
    totalSection(session, db.r_62_51, db.s_62_51);

    if (const Record total = totalNormatives(session, db.f14_med_2015v, db.f14_med_2015n)) {
        total.set("lpu_cod", regionalCode);
        total.set("data_ras", session.clock.today());
    }
    showIndexing(session.ui);
    if (const Record total = totalNormatives(session, db.f14_med_2015w, db.f14_med_2015s)) {
        total.set("lpu_cod", regionalCode);
    }
    showIndexing(session.ui);
    // This total keeps the code of the first organisation.
    totalNormatives(session, db.f14_med_00011nn, db.f14_med_00011n);
}

}  // namespace ezu::summary
