/*
 * Fills work tables so that each is left with a record even where nothing is stored.
 */
#include "db/work_tables.h"

namespace ezu {

void copyForm62Sections(Database& db, const std::vector<WorkCopy>& copies, const SubmissionKey& key, QDate today) {
    for (const auto& [store, work] : copies) {
        const Record record = startWorkRecord(db.*work, key, today);
        if (const Record stored = findSubmission(db.*store, key)) {
            record.copyFrom(stored);
            // The stored record may have brought its own `data_ras` over the one set by
            // `startWorkRecord`, so today is written again.
            record.set("data_ras", today);
        }
    }
}

bool loadOrganisationRows(const Records& rows, Table& target, FieldName codeField, const QString& code) {
    target.clear();
    for (const Record& row : rows) target.append(row);
    if (!target.isEmpty()) return true;
    target.append().set(codeField, code);
    return false;
}

}  // namespace ezu
