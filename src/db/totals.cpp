/*
 * Adds up groups of rows into one record, and keeps the regional row, itself a sum, out of what
 * callers add up.
 */
#include "db/totals.h"

#include <functional>

#include "db/volumes.h"

namespace ezu {

Record replaceByTotal(Storage& storage, Table& result, const Table& source, const Records& records) {
    Schema columns;
    for (const Field& field : source.schema().fields()) {
        if (field.type != FieldType::Other) columns.add(field);
    }
    result = storage.create(result.path(), columns);
    if (records.empty()) return {};
    // The first record supplies the texts; its numbers are then overwritten by the sums, in which
    // it counts once.
    Record total = result.append(records.front());
    setTotals(total, records, columns.numberNames());
    return total;
}

RecordFilter isRegional(FieldName codeField) {
    // Trimmed, so a code padded with blanks matches too.
    return [codeField](const Record& row) { return row.trimmed(codeField) == regionalCode; };
}

Records withoutRegionalRow(const Table& table, FieldName codeField) {
    return table.where(std::not_fn(isRegional(codeField)));
}

Records organisationsRows(const Table& table) {
    return filtered(table.by({"lpu_cod"}).records(), std::not_fn(isRegional("lpu_cod")));
}

}  // namespace ezu
