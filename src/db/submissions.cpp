/*
 * Finds, adds and copies the rows that are keyed by organisation code and period. Stored rows are
 * looked up through `findSubmission`, and `findOrAddSubmission` adds a row only when that finds
 * none. A work table instead holds one record at a time, cleared and started afresh for each key.
 */
#include "db/submissions.h"

namespace ezu {

QString organisationCode(const QString& fullCode) {
    return fullCode.trimmed().left(2);
}

QString organisationCode(const Record& record) {
    return organisationCode(record.text("lpu_cod"));
}

void SubmissionKey::writeTo(const Record& record) const {
    record.set("lpu_cod", code);
    period.writeTo(record);
}

const FieldList& submissionKeyFields() {
    static const FieldList fields{"lpu_cod", "god_0", "kvart", "mes_0"};
    return fields;
}

Records inKeyOrder(const Table& store) {
    return store.by(submissionKeyFields()).records();
}

Records submissionsOf(const Table& store, const Period& period) {
    // The period leads the key so that three values are enough to select by, and the code comes
    // last to order the rows found.
    return store.by({"god_0", "kvart", "mes_0", "lpu_cod"}).findAll({period.year, period.quarter, period.month});
}

Record findSubmission(const Table& store, const SubmissionKey& key) {
    return store.by(submissionKeyFields()).find({key.code, key.period.year, key.period.quarter, key.period.month});
}

Upserted findOrAddSubmission(Table& store, const SubmissionKey& key) {
    if (const Record stored = findSubmission(store, key)) return {stored, false};
    const Record added = store.append();
    key.writeTo(added);
    return {added, true};
}

Upserted upsertSubmission(Table& store, const Record& source, const FieldList& always, const FieldList& whenNew) {
    const Upserted stored = findOrAddSubmission(store, SubmissionKey::of(source));
    // A row that was already there keeps its own `whenNew` fields.
    if (stored.isNew) stored.record.copyFrom(source, whenNew);
    stored.record.copyFrom(source, always);
    return stored;
}

Record startWorkRecord(Table& work, const SubmissionKey& key, QDate today) {
    work.clear();
    const Record record = work.append();
    key.writeTo(record);
    record.set("data_ras", today);
    return record;
}

bool copyToWorkTable(const Table& store, Table& work, const SubmissionKey& key, const FieldList& fields, QDate today) {
    // This empties `work` before `store` is searched, so the two must be different tables. With
    // nothing stored, the record keeps just the key and today's date. If `fields` includes
    // `data_ras`, the stored date replaces today's.
    const Record record = startWorkRecord(work, key, today);
    const Record stored = findSubmission(store, key);
    if (stored) record.copyFrom(stored, fields);
    return static_cast<bool>(stored);
}

}  // namespace ezu
