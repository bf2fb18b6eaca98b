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
    Record total = result.append(records.front());
    setTotals(total, records, columns.numberNames());
    return total;
}

bool hasRegionalCode(const Record& row) {
    return row.trimmed("lpu_cod") == regionalCode;
}

Records organisationsRows(const Table& table) {
    return filtered(table.by({"lpu_cod"}).records(), std::not_fn(hasRegionalCode));
}

}  // namespace ezu
