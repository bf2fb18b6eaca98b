/*
 * Lays the fields of a table out in a fixed-size record and moves values between its bytes and
 * typed values. Adding a column extends the schema, the column list and the blank record together,
 * so that one index serves both lists and the blank's length is the record size. Look-ups go from
 * a name through the schema to the column, whose offset then serves reading, writing and copying.
 * A record pointer carries no length, so the caller must pass a whole record of this format, from
 * its deletion mark on.
 */
#include "platform/table/record_format.h"

#include <algorithm>

#include "platform/text/failure.h"

namespace ezu {
namespace {

char letterOf(FieldType type) {
    switch (type) {
        case FieldType::Number: return StoredColumn::Digits;
        case FieldType::Date: return StoredColumn::Day;
        case FieldType::Logical: return StoredColumn::Truth;
        default: return StoredColumn::Characters;
    }
}

}  // namespace

void RecordFormat::add(const Schema& wanted) {
    for (const Field& field : wanted.fields()) {
        // A field that is already there keeps its type, width and place, even where `wanted` has
        // it otherwise.
        if (!schema_.has(field.name)) add(field, letterOf(field.type), field.width);
    }
}

void RecordFormat::add(const Field& field, char letter, int size, char filler) {
    // This comes first because it throws on a bad or repeated field: the columns and the blank are
    // then untouched, and the two lists stay in step.
    schema_.add(field);
    // The blank's length so far is the new column's offset, so the blank may grow only afterwards.
    // Columns of 2 and 14 bytes lie at 1 and 3, after the mark, and make a record of 17.
    const StoredColumn& column =
        columns_.emplace_back(StoredColumn{field, letter, static_cast<int>(recordSize()), size, page_});
    blank_.append(size, field.type == FieldType::Other ? filler : ' ');
    if (field.type == FieldType::Logical) column.writeLogical(blank_.data(), false);
    // Other readers take a blank number for a missing one, so it stays blank only where even a zero does not fit.
    if (field.type == FieldType::Number) static_cast<void>(column.writeNumber(blank_.data(), 0));
}

const StoredColumn* RecordFormat::find(FieldName name) const {
    const Field* field = schema_.find(name);
    // `field` points into the schema's own list, so the subtraction gives its index there, which
    // is the column's index too.
    return field ? &columns_[field - schema_.fields().data()] : nullptr;
}

const StoredColumn& RecordFormat::column(FieldName name) const {
    const StoredColumn* found = find(name);
    if (!found) {
        throw Failure("В таблице " + tableName_ + " нет поля " + name.text() +
                      ". Проверьте, тот ли это файл и той ли он версии.");
    }
    return *found;
}

const StoredColumn& RecordFormat::column(FieldName name, FieldType type) const {
    const StoredColumn& found = column(name);
    requireType(found, type);
    return found;
}

void RecordFormat::requireType(const StoredColumn& column, FieldType type) const {
    if (column.type != type) fail(column.name, "имеет другой тип. Проверьте, тот ли это файл и той ли он версии.");
}

Decimal RecordFormat::readNumber(const char* record, const StoredColumn& column) const {
    const auto number = column.readNumber(record);
    if (!number) fail(column.name, "повреждено: в нем не число. Восстановите файл из копии или получите его заново.");
    return *number;
}

Value RecordFormat::read(const char* record, const StoredColumn& column) const {
    switch (column.type) {
        case FieldType::Text: return column.readText(record);
        case FieldType::Number: return readNumber(record, column);
        case FieldType::Date: return column.readDate(record);
        case FieldType::Logical: return column.readLogical(record);
        default: return QString();
    }
}

void RecordFormat::write(char* record, const StoredColumn& column, const Value& value) const {
    requireType(column, typeOf(value));
    if (const auto* text = std::get_if<QString>(&value)) return column.writeText(record, *text);
    if (const auto* date = std::get_if<QDate>(&value)) return column.writeDate(record, *date);
    if (const auto* truth = std::get_if<bool>(&value)) return column.writeLogical(record, *truth);
    // Of the four types in a Value only this one is left, so the get cannot throw.
    const auto& number = std::get<Decimal>(value);
    if (!column.writeNumber(record, number)) {
        fail(column.name, "не вмещает число " + number.text(column.decimals) + ". Проверьте исходные данные.");
    }
}

void RecordFormat::copy(char* record, const StoredColumn& column, const RecordFormat& source,
                        const char* sourceRecord) const {
    const StoredColumn& from = source.column(column.name, column.type);
    // Columns stored alike pass their bytes on unread, so even a damaged number is copied as it
    // is. The other way goes through a Value and throws on such a number.
    if (column.isStoredLike(from)) {
        std::copy_n(sourceRecord + from.offset, from.size, record + column.offset);
    } else if (column.type != FieldType::Other) {
        write(record, column, source.read(sourceRecord, from));
    }
}

void RecordFormat::copyShared(char* record, const RecordFormat& source, const char* sourceRecord) const {
    // Goes by the target's columns: one that the source lacks keeps its bytes. One with the same
    // name but another type throws, with the columns before it already copied.
    for (const StoredColumn& column : columns_) {
        if (source.schema_.has(column.name)) copy(record, column, source, sourceRecord);
    }
}

void RecordFormat::fail(FieldName name, const QString& trouble) const {
    throw Failure("Поле " + name.text() + " таблицы " + tableName_ + " " + trouble);
}

}  // namespace ezu
