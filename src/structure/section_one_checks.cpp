/*
 * Runs `checkSection` on each record of `s_0_0` and leaves the outcome as a short text in its
 * `ver`, or previews the records in one of two orders. Both checks write the same field, so it
 * shows the verdict of whichever ran last.
 */
#include "structure/section_one_checks.h"

#include "app/notices.h"
#include "db/directory.h"
#include "db/submissions.h"
#include "workbooks/section_one.h"

namespace ezu::structure {
namespace {

using workbooks::checkSection;
using workbooks::SectionFaults;

QString sumVerdict(const SectionFaults& faults) {
    // With no faults the text is empty, which also wipes the verdict of an earlier run.
    return faults.sums > 0 ? "ОШИБКА в" + countText(faults.sums) + " столбцах " : QString();
}

/// Differences on the continuation sheet make no verdict of their own; they only put an X into another.
QString extendedVerdict(const SectionFaults& faults) {
    const QString sums = countText(faults.sums), totals = countText(faults.totals);
    // Picks between two spellings of a verdict that exists anyway. With 2 faulty sums, no faulty
    // totals and 1 difference on the continuation sheet the text is "ОШ.осХ.в", the count 2 and "
    // ст."; with that 1 difference alone it is empty.
    const bool marked = faults.continuation > 0;
    // This one X is Latin.
    if (faults.sums > 0 && faults.totals > 0) return (marked ? "ОШ.ЭтаX.в" : "ОШ.Этал.в") + sums + totals + " ст.";
    // From here on at most one of the two counts is above zero, so a single number is enough.
    if (faults.sums > 0) return (marked ? "ОШ.осХ.в" : "ОШ.осн.в") + sums + " ст.";
    if (faults.totals > 0) return (marked ? "ОШ.ЭТАХ.в" : "ОШ.ЭТАЛ.в") + totals + " ст.";
    return {};
}

void reportChecked(Dialogs& ui) {
    constexpr int timeout = 1000;
    // The box reads the same whether or not faults were found; the results are in `ver`.
    ui.show({"ОКОНЧАНИЕ ПРОВЕРКИ на ОШИБКИ РАЗДЕЛА №1: ", Icon::Question, "ВНИМАНИЕ !!!!!!(нажм.кл.)", timeout});
}

void preview(Session& session, const QString& layout, const Records& records) {
    // The heading is blank because the records may belong to different periods.
    session.reports.preview({layout, {{"s_0_0", records}}, {{"period_heading", QString()}}});
    reportFormed(session.ui);
}

}  // namespace

void checkSectionSums(Session& session) {
    const Database& db = session.db;
    for (const Record& record : db.s_0_0.records()) record.set("ver", sumVerdict(checkSection(db, record)));
    reportChecked(session.ui);
}

void checkSectionAgainstReference(Session& session) {
    const Database& db = session.db;
    for (const Record& record : db.s_0_0.records()) {
        record.set("ver", extendedVerdict(checkSection(db, record)));
        record.set("lpu_name", findOrganisation(db, record.text("lpu_cod")).text("lpu_name"));
    }
    reportChecked(session.ui);
}

void previewSectionByCode(Session& session) {
    preview(session, "razd1_2016", inKeyOrder(session.db.s_0_0));
}

void previewSectionByPosition(Session& session) {
    preview(session, "razd1_2016N", session.db.s_0_0.by({"n_por"}).records());
}

}  // namespace ezu::structure
