/*
 * Recalculates the region in one transaction. The payments, beds and volumes come first because
 * they need no period; statistics, tests and sums follow only when a period is entered. The
 * message about a missing period is shown after the transaction has ended.
 */
#include "summary/regional_calculation.h"

#include "summary/region.h"
#include "summary/regional_statistics.h"
#include "summary/regional_totals.h"
#include "summary/submission_check.h"
#include "summary/summary_records.h"

namespace ezu::summary {
namespace {

// Sorting by lpu_cod matters beyond tidiness: volumeRows keeps this order, and the last row found
// heads the regional volumes.
QStringList directoryCodes(const Session& session) {
    const QString fundCode = session.settings.fundCode();
    QStringList codes;
    for (const Record& row : session.db.f14_lpu.by({"lpu_cod"}).records()) {
        const QString code = row.text("lpu_cod");
        if (!code.startsWith(fundCode) && !code.startsWith(regionalCode)) codes << code.left(2);
    }
    return codes;
}

void rebuildRegionalTotals(Session& session) {
    Database& db = session.db;
    const QStringList codes = directoryCodes(session);
    totalPayments(db);
    totalBeds(db, codes);
    db.st_nr_s_foms.clear();
    int missingRows = 0;
    for (const VolumeKey& key : volumeKeys()) {
        const Records rows = volumeRows(db, codes, key);
        appendRegionalVolumes(db, key, rows, rows.empty() ? Record() : rows.back());
        // Rows are counted per kind, so an organisation lacking three kinds adds three. With 50
        // codes and 48 rows, this kind adds 2.
        missingRows += static_cast<int>(codes.size() - std::ssize(rows));
    }
    reportLeftOut(session.ui, missingRows);
}

// The first submission makes the summary record, and every further one corrects it.
void reportSummed(Dialogs& ui, int submissions) {
    // Twelve submissions are reported as 1 created and 11 corrected, none as 0 and 0.
    const int created = submissions > 0 ? 1 : 0;
    ui.show({"Введено новых записей в расчет(f28) = ", Icon::Question, countText(created)});
    ui.show({"Откорректировано записей в расчете(f28) = ", Icon::Question, countText(submissions - created)});
}

// The statistics are rebuilt, and ohib_f14 and session.like emptied, before the first
// checkSubmission, so the tests start without remains of an earlier run. The test results do not
// filter the list: summariseColumn receives every submission.
void calculatePeriod(Session& session) {
    Database& db = session.db;
    resetDirectoryMarks(session);
    rebuildRegionalStatistics(db);
    db.ohib_f14.clear();
    session.lpucod = session.kod0;
    session.like = {};

    const Records submissions = organisationsSubmissions(session, db.med14_s);
    for (const Record& submission : submissions) checkSubmission(session, submission);
    summariseColumn(session, submissions, db.f14_med_foms);
    reportSummed(session.ui, static_cast<int>(submissions.size()));

    summariseColumn(session, organisationsSubmissions(session, db.med14_s_5), db.f14_med_foms5);
    summariseOutOfArea(session);
    summariseSection1(session);
    takeRegionalForm62(session);
    totalForm62AndNormatives(session);
}

}  // namespace

bool calculateRegion(Session& session) {
    session.storage.atomically([&] {
        for (const Record& row : session.db.f14_lpu.records()) row.clear({"otm_62"});
        rebuildRegionalTotals(session);
        // Emptied even when no period is entered, so no earlier summary stays in the buffer.
        session.db.f14_med_foms.clear();
        if (isEntered(session.reportingPeriod())) calculatePeriod(session);
    });
    return acceptEnteredPeriod(session);
}

bool acceptEnteredPeriod(Session& session, Icon icon) {
    if (isEntered(session.reportingPeriod())) return true;
    session.ui.show({"Для расчета введите год,квартал,месяц", icon, "ВНИМАНИЕ !!!!!"});
    return false;
}

}  // namespace ezu::summary
