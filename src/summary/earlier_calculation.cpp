/*
 * Recalculates the region from the organisations' submissions. One transaction rebuilds the
 * regional payments, beds and volumes and, if a period has been entered, also the statistics, the
 * checks of each submission and the two signed summaries. The region's own rows are filtered out
 * of the input beforehand, so that a total is not counted into the next one. The period is
 * accepted or refused and the results are reported only after the transaction.
 */
#include "summary/earlier_calculation.h"

#include "checks/column_rules.h"
#include "checks/sheet_rules.h"
#include "db/form14_fields.h"
#include "db/submissions.h"
#include "summary/earlier_statistics.h"
#include "summary/expectations.h"
#include "summary/older_layout_rules.h"
#include "summary/region.h"
#include "summary/regional_calculation.h"
#include "summary/regional_totals.h"
#include "summary/signed_summary.h"
#include "summary/submission_check.h"
#include "summary/submission_rules.h"

namespace ezu::summary {

using namespace checks;

namespace {

// The order of the cases matters. The comparison of volumes and costs comes first and needs all
// three fields filled; the cases after it deal with sheets where something is missing.
Rules hospitalSheet() {
    std::vector<Case> cases{{allFilled({"staz_6", "staz_7", "staz_3"}), {hospitalVolumes(), hospitalCosts()}}};
    for (const Rule& rule : hospital::missingLines()) cases.push_back(caseOf(rule));
    cases.push_back(caseOf(hospital::costWithoutVolumes()));
    cases.push_back(caseOf(hospital::volumesWithoutCost()));
    return firstOf(cases);
}

Rules polyclinicSheet() {
    const Rule overpaid = polyclinic::paidWithinCostWithDentistry();
    return firstOf({
        {allFilled({"amb_171", "amb_17", "amb_13"}), polyclinicLines()},
        caseOf(polyclinic::paidWithinCost()),
        {overpaid.fires, {overpaid, polyclinic::completeness()}},
    });
}

Rules dentistrySheet() {
    return firstOf({
        {allFilled({"stom_221", "stom_22", "stom_21", "stom_20"}), dentistryLines()},
        caseOf(dentistry::paymentWithoutVolumes()),
        caseOf(dentistry::volumesWithoutPayment()),
    });
}

// Both sheets share one list of cases, so the ambulance norms come into play only if neither case
// of the day hospital applies.
Rules dayHospitalOrAmbulance() {
    return firstOf({
        {allFilled({"ds_by_291", "ds_by_29", "ds_by_27", "ds_by_28"}), dayHospitalLines()},
        caseOf(day_hospital::paymentWithoutVolumes()),
        {allFilled({"s_dom_422"}), ambulance::lineNorms()},
    });
}

/// Gives the number of failed rules. The reconciliation of the payments only adds to that number: it writes no row
/// and fails no submission.
int checkAndCount(Session& session, const Record& submission) {
    // Built on the first call and reused for each later submission, so the rules must hold nothing
    // that belongs to one organisation. What differs between organisations comes in through
    // `expected`.
    static const Rules rules{columnsAgreeBySheet(),     paymentTotal(),   hospitalSheet(),         polyclinicSheet(),
                             dentistryOutOfAreaAlarm(), dentistrySheet(), dayHospitalOrAmbulance()};
    const ExpectedValues expected = earlierExpectedValuesOf(session.db, organisationCode(submission));
    return checkSubmission(session, submission, rules, expected, session.kod0) +
           errorCount(paymentReconciliation().test(factsOfSubmission(session.db, submission)));
}

// Keeps out rows under the regional code, which would otherwise be added to the totals made from
// them.
Records withoutRegionalCode(Records records) {
    return filtered(std::move(records), [](const Record& record) { return organisationCode(record) != regionalCode; });
}

void rebuildRegionalTotals(Session& session, const Records& submissions) {
    Database& db = session.db;
    const QStringList codes = organisationCodes(submissions);
    // Serves only the message about what was left out: with 120 submissions of all periods and 100
    // of this one, it says 20.
    const Records ofAllPeriods = withoutRegionalCode(withoutSummaries(session, db.med14_s.records()));
    const Record heading = codes.isEmpty() ? Record() : firstVolumeRow(db);
    totalPayments(db);
    totalBeds(db, codes);
    // Emptied once before the loop, since each key appends its own volumes to what is there.
    db.st_nr_s_foms.clear();
    for (const VolumeKey& key : volumeKeys()) {
        reportLeftOut(session.ui, static_cast<int>(ofAllPeriods.size() - submissions.size()));
        appendRegionalVolumes(db, key, volumeRows(db, codes, key), heading);
    }
}

/// Gives the number of failed rules.
int calculatePeriod(Session& session, const Records& submissions) {
    Database& db = session.db;
    resetDirectoryMarks(session);
    // The old regional rows go even when there are no submissions; otherwise the figures of an
    // earlier run would remain. New ones are built only if there is something to add up.
    dropEarlierStatistics(db);
    if (!submissions.empty()) buildEarlierStatistics(db);
    // Has to stay ahead of the loop: emptied inside it, the table would lose what the check of the
    // previous submission left there.
    db.ohib_f14.clear();
    int failedRules = 0;
    for (const Record& submission : submissions) failedRules += checkAndCount(session, submission);

    // Both summaries have the same fund code, lines and signature, and differ only in the buffer
    // they fill and the records they add up.
    const auto summarise = [&](Table& buffer, const Records& records) {
        writeSignedSummary(session, buffer, session.settings.fundCode(), records, form14::lines(),
                           {"earlier_summary", "Начальник отдела статистики"});
    };
    summarise(db.f14_med_foms, submissions);
    // These submissions come from a second table, so they are gathered and filtered afresh; they
    // are not part of the checks above.
    summarise(db.f14_med_foms5, withoutRegionalCode(organisationsSubmissions(session, db.med14_s_5)));
    return failedRules;
}

}  // namespace

bool calculateRegionTheEarlierWay(Session& session) {
    Database& db = session.db;
    const Records submissions = withoutRegionalCode(organisationsSubmissions(session, db.med14_s));
    int failedRules = 0;
    // `failedRules` is captured by reference, which is how the number gets out of the transaction
    // to the message below.
    session.storage.atomically([&] {
        rebuildRegionalTotals(session, submissions);
        // Emptied whether or not a period is entered, so without one the table is left empty
        // instead of showing an older summary.
        db.f14_med_foms.clear();
        if (isEntered(session.reportingPeriod())) failedRules = calculatePeriod(session, submissions);
    });
    // Asked after the transaction has ended, so a refusal does not undo what was rebuilt.
    if (!acceptEnteredPeriod(session)) return false;
    // The second number is whatever else the table holds: 105 rows with 100 submissions give 5.
    reportCounted(session.ui, Icon::Question, std::ssize(submissions), db.med14_s.size() - std::ssize(submissions));
    session.ui.show({"Кол-во записей с ошибками, не соответствуют расчету", Icon::Stop, countText(failedRules)});
    return true;
}

}  // namespace ezu::summary
