#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/table/schema.h"

namespace ezu {

class TableData;

/// A handle on one record of a table: cheap to copy, and it stays on its record when others are added or removed.
///
/// A failed look-up gives an *absent* record, as does a handle whose record was removed. It is false, reads as
/// blanks and zeros, and cannot be written. A field that the table lacks, or has with another type, is a Failure
/// whether the record is present or not.
class Record {
public:
    /// Absent, and of no table: every field reads as empty or zero.
    Record() = default;

    explicit operator bool() const;
    const Schema& schema() const;
    /// Its place in the table, from 0; -1 when absent.
    int position() const;

    /// At the field's full width.
    QString text(FieldName field) const;
    /// Without trailing blanks.
    QString trimmed(FieldName field) const;
    Decimal number(FieldName field) const;
    Decimal sum(const FieldList& fields) const;
    QDate date(FieldName field) const;
    Value value(FieldName field) const;

    /// A text is padded or cut to the field's width. A number is rounded to the field's decimals; one that does
    /// not fit is a Failure.
    void set(FieldName field, const Value& value) const;
    void add(FieldName field, const Decimal& amount) const;
    /// Back to blanks, zeros and empty dates.
    void clear(const FieldList& fields) const;
    void copyFrom(const Record& source, const FieldList& fields) const;
    /// Every field that both tables have.
    void copyFrom(const Record& source) const;
    void addFrom(const Record& source, const FieldList& fields) const;

    /// A marked record stays visible to every look-up until its table is packed.
    bool isDeleted() const;
    void markDeleted(bool deleted = true) const;

    friend bool operator==(const Record& left, const Record& right) {
        return left.table_ == right.table_ && left.id_ == right.id_;
    }

private:
    friend class TableData;

    /// The record's bytes, or a blank record's when it is absent.
    const char* bytes() const;
    int positionForWriting() const;

    std::shared_ptr<TableData> table_;
    std::uint32_t id_ = 0;
    mutable std::uint32_t lastPosition_ = 0;
};

/// A snapshot: the table may be changed while one loops over it.
using Records = std::vector<Record>;
using RecordFilter = std::function<bool(const Record&)>;

Records filtered(Records records, const RecordFilter& keep);
Decimal sumOf(const Records& records, FieldName field);
Decimal sumOf(const Records& records, const FieldList& fields);
/// Each of these fields of `target` becomes its sum over `records`.
void setTotals(const Record& target, const Records& records, const FieldList& fields);

}  // namespace ezu
