/*
 * Checks the submissions of a reporting period and sums them into one record for the region or a
 * department. Three entry points choose the submissions, rules, code and figures, pack them into a
 * `Run` and hand it to `summarise`, which writes everything inside one transaction. There the
 * planned volumes are totalled by class into `st_nr_s_foms` first, and only then is the period
 * looked at. A fourth entry point just rebuilds the payments and empties the volumes and beds.
 */
#include "summary/four_section_summaries.h"

#include <functional>

#include "db/directory.h"
#include "db/form14_fields.h"
#include "db/rows.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "summary/older_layout_rules.h"
#include "summary/region.h"
#include "summary/regional_calculation.h"
#include "summary/regional_totals.h"
#include "summary/signed_summary.h"
#include "summary/submission_check.h"

namespace ezu::summary {
namespace {

const QStringList mergedCodes{"92", "99", "a1", "85", "b4", "32", "b3", "e7", "86"};

FieldList basicVolumes() {
    return volumeFields::plan() + fieldsNamed("r1 r2 n56 n57 n62 sum_ing0 sum_ing");
}

FieldList allVolumes() {
    return basicVolumes() +
           fieldsNamed("kol_op0 kol_op1 prinito_d prinito_29 prinitod29 prinito_32 prinitod32 prinito_36 prinitod36");
}

FieldList basicFigures() {
    return form14::eightSheetLines() +
           fieldsNamed("opl_tr_1 pr_bpl_1 stm_med_1 stm_prp_1 stm_min_1 nah_opl_1 kol_obr_1");
}

FieldList allFigures() {
    return form14::eightSheetLines() + form14::olderLayoutLines() + form14::moneyLines();
}

/// One row for each class, whatever the types of `rows`. A class without rows gets a row without a class code.
void writeClassRows(Database& db, const QString& code, const Records& rows, const Record& heading,
                    const FieldList& fields) {
    // Emptied first, so that the table ends up with exactly four rows, in the order of the loop
    // below.
    db.st_nr_s_foms.clear();
    for (const QString& careClass : {care::polyclinic, care::dayHospital, care::hospital, care::dentistry}) {
        const Records ofClass = filtered(rows, [&](const Record& row) { return row.text("otd_cod") == careClass; });
        const Record total = addRow(db.st_nr_s_foms, {{"n4", code}, {"otd_cod", ofClass.empty() ? "" : careClass}});
        if (heading) total.copyFrom(heading, volumeFields::period() + FieldList{"kateg"});
        // The accounting fields are totalled on the hospital's row only.
        setTotals(total, ofClass, careClass == care::hospital ? fields + volumeFields::accounting() : fields);
    }
}

/// An organisation counts once, however many periods it has among `stored`.
void totalVolumesAndBeds(Session& session, const Records& stored) {
    Database& db = session.db;
    const QStringList codes = organisationCodes(stored);
    const Order byOrganisation = db.st_nr_s.by({"n4"});
    Records rows;
    // Goes by code and not by stored record: an organisation with records of two periods and a
    // planned volume of 100 adds 100, not 200.
    for (const QString& code : codes) {
        const Records own = byOrganisation.findAll({code});
        rows.insert(rows.end(), own.begin(), own.end());
    }
    // The first row in order of organisation serves as heading, and only its period and "kateg"
    // are copied. With no organisations there is no heading.
    writeClassRows(db, session.settings.fundCode(), rows, codes.isEmpty() ? Record() : byOrganisation.first(),
                   allVolumes());
    totalBeds(db, codes);
}

struct Run {
    // Runs inside the transaction, before the period is tested. The callers' lambdas capture
    // locals by reference, which works because `summarise` returns before those go out of scope.
    std::function<void()> rebuildTotals;
    Records submissions;
    /// The stored records that are reported as not counted.
    qsizetype leftOut;
    // Only a reference, so the rules have to outlive the run.
    const checks::Rules& rules;
    QString code;
    FieldList figures;
    Icon countIcon = Icon::Information;
};

void checkAndCountErrors(Session& session, const Record& submission, const checks::Rules& rules) {
    const int errors = checkSubmission(session, submission, rules, session.like, session.kod0);
    if (const Record row = findOrganisation(session.db, submission.text("lpu_cod"))) {
        // The count is written only when the organisation's row and the submission agree on the
        // period; otherwise a fixed marker takes its place. A submission whose organisation is not
        // found is checked all the same, but its count is not kept.
        row.set("ohib_0", Period::of(row) == Period::of(submission) ? countText(errors) : "9999999");
    }
}

bool summarise(Session& session, const Run& run) {
    Database& db = session.db;
    session.storage.atomically([&] {
        run.rebuildTotals();
        db.f14_med_foms.clear();
        // Leaves the lambda only, not `summarise`: the rebuilt totals and the emptied buffer are
        // kept, and the refusal follows after the transaction.
        if (!isEntered(session.reportingPeriod())) return;
        resetDirectoryMarks(session);
        // Wipes the counts of an earlier run, which would otherwise remain for organisations
        // without a submission this time.
        for (const Record& row : db.f14_lpu.records()) row.clear({"ohib_0"});
        db.ohib_f14.clear();
        for (const Record& submission : run.submissions) checkAndCountErrors(session, submission, run.rules);
        writeSignedSummary(session, db.f14_med_foms, run.code, run.submissions, run.figures, {"four_section_summary"});
    });
    if (!acceptEnteredPeriod(session, Icon::Information)) return false;
    reportCounted(session.ui, run.countIcon, std::ssize(run.submissions), run.leftOut);
    return true;
}

Records storedByOrganisations(const Session& session) {
    return withoutSummaries(session, inKeyOrder(session.db.med14_s));
}

}  // namespace

bool summariseAllOrganisations(Session& session) {
    Database& db = session.db;
    const Records submissions = organisationsSubmissions(session, db.med14_s);
    const auto rebuildTotals = [&] {
        writeClassRows(db, session.kod0, db.st_nr_s.records(), firstVolumeRow(db), basicVolumes());
    };
    // With 50 stored records and 46 submissions, 4 are reported as left out.
    return summarise(session, {.rebuildTotals = rebuildTotals,
                               .submissions = submissions,
                               .leftOut = db.med14_s.size() - std::ssize(submissions),
                               .rules = fourSectionRules(),
                               .code = session.kod0,
                               .figures = basicFigures()});
}

bool summariseDepartment(Session& session, const Department& department) {
    session.ui.show({"БУДЕТ ПРОИЗВЕДЕН РАСЧЕТ ФОРМЫ №14-Мед(сводная" + department.name, department.icon, "ВНИМАНИЕ"});
    const auto belongs = [&](const Record& record) { return department.codes.contains(organisationCode(record)); };
    const Records stored = filtered(storedByOrganisations(session), belongs);
    // `stored` is not limited to the reporting period and feeds the volumes and beds, while
    // `submissions` feeds the checks and sums. What is left out is counted against the whole
    // table, so records of organisations outside the department are included in it.
    const Records submissions = filtered(organisationsSubmissions(session, session.db.med14_s), belongs);
    return summarise(session, {.rebuildTotals = [&] { totalVolumesAndBeds(session, stored); },
                               .submissions = submissions,
                               .leftOut = session.db.med14_s.size() - std::ssize(submissions),
                               .rules = fourSectionRules(),
                               .code = session.settings.fundCode(),
                               .figures = allFigures(),
                               .countIcon = department.icon});
}

bool calculateRegionAsIn2011(Session& session) {
    Database& db = session.db;
    const auto isNotMerged = [](const Record& record) { return !mergedCodes.contains(organisationCode(record)); };
    const auto rebuildTotals = [&] {
        totalPayments(db, mergedCodes);
        totalVolumesAndBeds(session, filtered(storedByOrganisations(session), isNotMerged));
    };
    // A merged organisation's submission of the period is in neither count.
    const Records ofPeriod = organisationsSubmissions(session, db.med14_s);
    // With 50 records stored, 46 of them of the period and 2 of these merged, 44 are counted and 4
    // reported as left out.
    return summarise(session, {.rebuildTotals = rebuildTotals,
                               .submissions = filtered(ofPeriod, isNotMerged),
                               .leftOut = db.med14_s.size() - std::ssize(ofPeriod),
                               .rules = rulesOf2011(),
                               .code = session.settings.fundCode(),
                               .figures = allFigures()});
}

void totalPaymentsAsIn2011(Session& session) {
    session.db.st_nr_s_foms.clear();
    // Takes the same list of merged organisations as `calculateRegionAsIn2011`, so that both treat
    // the payments alike.
    totalPayments(session.db, mergedCodes);
    resetRegionalBeds(session.db);
}

}  // namespace ezu::summary
