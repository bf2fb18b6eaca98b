#pragma once

#include <QDate>
#include <QString>

#include "db/period.h"
#include "platform/table/table.h"

namespace ezu {

/// The two characters by which the tables of volumes, payments and beds know an organisation.
QString organisationCode(const QString& fullCode);
/// The same of a record's `lpu_cod`.
QString organisationCode(const Record& record);

/// What identifies a submission in every store: an organisation and a period.
struct SubmissionKey {
    /// With or without its trailing blanks, so one key serves the six- and the two-character `lpu_cod`.
    QString code;
    Period period;

    static SubmissionKey of(const Record& record) { return {record.trimmed("lpu_cod"), Period::of(record)}; }
    void writeTo(const Record& record) const;
};

/// `lpu_cod`, `god_0`, `kvart`, `mes_0`
const FieldList& submissionKeyFields();

Records inKeyOrder(const Table& store);
/// In key order, the fund's own and the regional record included.
Records submissionsOf(const Table& store, const Period& period);
/// The first record under the key; absent without one.
Record findSubmission(const Table& store, const SubmissionKey& key);

struct Upserted {
    Record record;
    bool isNew = false;
};

/// The store's record under the key; without one, a new record that holds only the key.
Upserted findOrAddSubmission(Table& store, const SubmissionKey& key);
/// Writes `always` of `source` into the store under the key of `source`, and `whenNew` too into a new record.
Upserted upsertSubmission(Table& store, const Record& source, const FieldList& always, const FieldList& whenNew = {});

/// Leaves one record in the work table, with the key and `today` as its `data_ras`.
Record startWorkRecord(Table& work, const SubmissionKey& key, QDate today);
/// `startWorkRecord`, and then `fields` of the stored submission, which may bring a `data_ras` of their own. False
/// when the store has none, and the work record stays blank.
bool copyToWorkTable(const Table& store, Table& work, const SubmissionKey& key, const FieldList& fields, QDate today);

}  // namespace ezu
