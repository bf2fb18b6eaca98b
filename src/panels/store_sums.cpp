/*
 * Fills sum fields in the records of two submission stores and then hands the records to a report
 * preview or a worksheet, which take the finished figures from them.
 */
#include "panels/store_sums.h"

#include "app/notices.h"
#include "db/submissions.h"
#include "platform/xls/excel5.h"

namespace ezu::panels {
namespace {

void previewWholeStore(Session& session, const QString& layout) {
    session.reports.preview({layout, {{"med14_s", inKeyOrder(session.db.med14_s)}}, {{"period_heading", QString()}}});
}

}  // namespace

void previewStore(Session& session) {
    previewWholeStore(session, "prot_ns_sbod_0");
}

void sumVisits(Session& session) {
    const QString fundCode = session.settings.fundCode();
    Decimal runningTotal;
    for (const Record& submission : inKeyOrder(session.db.med14_s)) {
        // The record under the fund's own code gets no sums and adds nothing to the total.
        if (submission.trimmed("lpu_cod") == fundCode) continue;
        const Decimal visits = submission.sum({"amb_13", "amb_15", "stom_20"});
        // In key order, visits of 10, 5 and 7 give totals of 10, 15 and 22.
        runningTotal += visits;
        submission.set("sum_2009", visits);
        submission.set("sum_2010", runningTotal);
    }
    previewWholeStore(session, "prot_ns_sbod_2009");
}

void extractCosts(Session& session) {
    const FieldList costs{"staz_7", "amb_17", "stom_22", "ds_by_29"};
    Database& db = session.db;
    for (const Record& submission : db.med14_s_5.records()) {
        if (submission.trimmed("lpu_name").isEmpty()) {
            // A blank name is looked up by the first two characters of the code: 0312 searches for
            // 03.
            const Record named =
                db.med14_s.by(submissionKeyFields()).findByPrefix({submission.text("lpu_cod").left(2)});
            submission.set("lpu_name", named.text("lpu_name"));
        }
        submission.set("sum_2009", submission.sum(costs));
    }

    const QString path = session.dataPath("out/OTH_5STAT.xls");
    // Refusing to overwrite skips the file alone; the names and sums are already in the store.
    if (!session.mayOverwrite(path)) return;
    writeWorksheet(path, submissionsOf(db.med14_s_5, session.reportingPeriod()),
                   FieldList{"lpu_name", "lpu_cod"} + costs + FieldList{"sum_2009"});
    reportExtracted(session.ui, "OTH_5STAT");
}

}  // namespace ezu::panels
