#include "db/work_tables.h"

namespace ezu {

void copyForm62Sections(Database& db, const std::vector<WorkCopy>& copies, const SubmissionKey& key, QDate today) {
    for (const auto& [store, work] : copies) {
        const Record record = startWorkRecord(db.*work, key, today);
        if (const Record stored = findSubmission(db.*store, key)) {
            record.copyFrom(stored);
            record.set("data_ras", today);
        }
    }
}

bool loadOrganisationRows(const Table& source, Table& target, FieldName codeField, const QString& code) {
    const QString padded = code.leftJustified(2);
    target.clear();
    for (const Record& row : source.records()) {
        if (row.text(codeField).startsWith(padded)) target.append(row);
    }
    if (!target.isEmpty()) return true;
    target.append().set(codeField, code);
    return false;
}

}  // namespace ezu
