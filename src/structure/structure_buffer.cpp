/*
 * Keeps an organisation's counts from the directory beside those it reported, in the single record
 * of `f14_med_str`. `fetchStructure` must run first, as it fills the buffer and sets the working
 * period by which `addReportedCounts` finds the submission. The comparison reads nothing but the
 * buffer, so it needs both steps done.
 */
#include "structure/structure_buffer.h"

#include "checks/error_list.h"
#include "db/form14_fields.h"
#include "db/submissions.h"
#include "platform/text/text.h"
#include "structure/row_buffer.h"
#include "structure/structure_lines.h"

namespace ezu::structure {
namespace {

checks::ErrorRow difference(const QString& line, const Decimal& norm, const Decimal& reported) {
    // The difference is directory minus reported: 5 against 3 gives 2, and 3 against 5 gives -2.
    const QString message = QString("Стр.%1(норма) = %2 не <> стр.%1(ЛПУ) = %3 разн.=%4")
                                .arg(line, amountText(norm), amountText(reported), amountText(norm - reported));
    return {{}, message, amountText(norm), amountText(reported)};
}

}  // namespace

bool fetchStructure(Session& session, const Record& directoryRow) {
    Database& db = session.db;
    return bool(takeIntoBuffer(session, directoryRow, db.f14_lpu, db.f14_med_str, form14::structureCounts()));
}

void addReportedCounts(Session& session) {
    const Record buffer = session.db.f14_med_str.first();
    const Record stored = findSubmission(session.db.med14_s, {buffer.text("lpu_cod"), session.reportingPeriod()});
    // Each line pairs two fields: the submission's `count` goes into the buffer's `reported`,
    // leaving the buffer's own `count` as the directory has it.
    for (const StructureLine& line : structureLines()) buffer.set(line.reported, stored.number(line.count));
}

void storeStructure(Session& session) {
    const Record buffer = session.db.f14_med_str.first();
    // The date is the buffer's own, so the directory keeps the fetched date unless it was changed
    // in the buffer.
    writeBack(session.ui, buffer, session.db.f14_lpu, form14::structureCounts(), buffer.date("data_ras"));
}

bool checkReportedCounts(Session& session) {
    constexpr int timeout = 2000;
    const Record buffer = session.db.f14_med_str.first();
    Table& errors = session.db.ohib_f14;
    // The result below is judged by whether this table is empty, so rows left from an earlier
    // check would count as errors of this one.
    errors.clear();
    for (const StructureLine& line : structureLines()) {
        const Decimal norm = buffer.number(line.count), reported = buffer.number(line.reported);
        if (norm == reported) continue;
        checks::appendError(session, difference(line.number, norm, reported), session.kod0, session.reportingPeriod());
    }
    if (errors.isEmpty()) return true;
    session.ui.show({"НЕОБХОДИМО ИСПРАВИТЬ ОШИБКИ В ДАННОМ РАЗДЕЛЕ ", Icon::Stop,
                     "ВНИМАНИЕ !!!! ОШИБОК = " + countText(errors.size()), timeout});
    return false;
}

}  // namespace ezu::structure
