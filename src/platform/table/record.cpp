/*
 * Reads and writes the fields of one table record through a handle that holds a table and a record
 * id, not an address. Each access looks up the record's current position, so the handle still
 * works after other records have moved. Reading is lenient: without a table it gives empty values,
 * and for a removed record the fields of a blank one. Writing goes through positionForWriting(),
 * which throws when there is no record, and then through the table's store().
 */
#include "platform/table/record.h"

#include <QVarLengthArray>

#include "platform/table/table_data.h"
#include "platform/text/failure.h"
#include "platform/text/text.h"

namespace ezu {
namespace {

/// Room to prepare a record in, so that a change that fails half-way leaves the table as it was.
using Draft = QVarLengthArray<char, 4096>;

Draft draftOf(const TableData& table, int position) {
    const char* record = table.bytesAt(position);
    return {record, record + table.format().recordSize()};
}

}  // namespace

// False both without a table and when the record has been removed.
Record::operator bool() const {
    return position() >= 0;
}

const Schema& Record::schema() const {
    // Static, so the returned reference stays valid for a handle without a table.
    static const Schema none;
    return table_ ? table_->format().schema() : none;
}

// The last known position is passed along with the id, and the result is remembered for the next
// call, even when it is -1.
int Record::position() const {
    const int position = table_ ? table_->positionOf(id_, lastPosition_) : -1;
    lastPosition_ = position;
    return position;
}

// Needs a table; callers check table_ first.
const char* Record::bytes() const {
    const int place = position();
    return place < 0 ? table_->format().blank().constData() : table_->bytesAt(place);
}

int Record::positionForWriting() const {
    const int place = position();
    if (place >= 0) return place;
    const QString where = table_ ? " в таблице " + table_->format().tableName() : QString();
    throw Failure("Нет записи для изменения" + where + ". Выберите или добавьте запись и повторите.");
}

QString Record::text(FieldName field) const {
    return table_ ? table_->format().column(field, FieldType::Text).readText(bytes()) : QString();
}

QString Record::trimmed(FieldName field) const {
    return trimmedRight(text(field));
}

Decimal Record::number(FieldName field) const {
    if (!table_) return {};
    const RecordFormat& format = table_->format();
    return format.readNumber(bytes(), format.column(field, FieldType::Number));
}

Decimal Record::sum(const FieldList& fields) const {
    Decimal total;
    for (const FieldName field : fields) total += number(field);
    return total;
}

QDate Record::date(FieldName field) const {
    return table_ ? table_->format().column(field, FieldType::Date).readDate(bytes()) : QDate();
}

// Without a table the result is an empty text, whatever type the field would have.
Value Record::value(FieldName field) const {
    return table_ ? table_->format().read(bytes(), table_->format().column(field)) : QString();
}

void Record::set(FieldName field, const Value& value) const {
    const int place = positionForWriting();
    const RecordFormat& format = table_->format();
    const StoredColumn& column = format.column(field);
    // Only this column's part of the draft is stored, so the rest may stay unfilled. If write()
    // throws, the table has not been touched.
    Draft draft(format.recordSize());
    format.write(draft.data(), column, value);
    table_->store(place, column.offset, {draft.data() + column.offset, column.size});
}

void Record::add(FieldName field, const Decimal& amount) const {
    set(field, number(field) + amount);
}

// Stores the bytes of the format's blank record, so a cleared field equals one in a newly added
// record.
void Record::clear(const FieldList& fields) const {
    const int place = positionForWriting();
    const RecordFormat& format = table_->format();
    for (const FieldName field : fields) {
        const StoredColumn& column = format.column(field);
        table_->store(place, column.offset, {format.blank().constData() + column.offset, column.size});
    }
}

// A source without a table clears the fields, and a removed one gives blank values. All fields are
// gathered in the draft and stored in one step, so a failure at a later field leaves the earlier
// ones unchanged too.
void Record::copyFrom(const Record& source, const FieldList& fields) const {
    if (!source.table_) return clear(fields);
    const int place = positionForWriting();
    const RecordFormat& format = table_->format();
    Draft draft = draftOf(*table_, place);
    for (const FieldName field : fields) {
        format.copy(draft.data(), format.column(field), source.table_->format(), source.bytes());
    }
    table_->store(place, 0, draft);
}

// Unlike the version with a field list, a source without a table changes nothing here. The target
// is looked up before that, so a missing target throws in either case.
void Record::copyFrom(const Record& source) const {
    const int place = positionForWriting();
    if (!source.table_) return;
    Draft draft = draftOf(*table_, place);
    table_->format().copyShared(draft.data(), source.table_->format(), source.bytes());
    table_->store(place, 0, draft);
}

// Each sum is stored before the next field is read, so a field listed twice is added twice.
void Record::addFrom(const Record& source, const FieldList& fields) const {
    for (const FieldName field : fields) add(field, source.number(field));
}

bool Record::isDeleted() const {
    return table_ && *bytes() == RecordFormat::deletedMark;
}

// The mark is the first byte of the record, ahead of the columns, so one byte at offset 0 is
// enough.
void Record::markDeleted(bool deleted) const {
    const int place = positionForWriting();
    table_->store(place, 0, {deleted ? &RecordFormat::deletedMark : &RecordFormat::liveMark, 1});
}

// Works on its own copy of the list; the kept records stay in order.
Records filtered(Records records, const RecordFilter& keep) {
    std::erase_if(records, [&](const Record& record) { return !keep(record); });
    return records;
}

Decimal sumOf(const Records& records, FieldName field) {
    Decimal total;
    for (const Record& record : records) total += record.number(field);
    return total;
}

Decimal sumOf(const Records& records, const FieldList& fields) {
    Decimal total;
    for (const Record& record : records) total += record.sum(fields);
    return total;
}

// Each total is complete before it is set. If `target` is itself among `records`, its old value is
// therefore part of the total, and repeating the call counts the earlier total again.
void setTotals(const Record& target, const Records& records, const FieldList& fields) {
    for (const FieldName& field : fields) target.set(field, sumOf(records, field));
}

}  // namespace ezu
