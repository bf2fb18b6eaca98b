#pragma once

#include <QStringList>

#include "platform/table/table.h"

namespace ezu {

/// These text and number fields of every record, as "57|Больница|12.50": texts without trailing blanks, whole numbers
/// without decimals.
inline QStringList rowsOf(const Table& table, std::string_view fields) {
    QStringList rows;
    for (const Record& record : table.records()) {
        QStringList cells;
        for (const FieldName field : fieldsNamed(fields)) {
            const bool isNumber = std::holds_alternative<Decimal>(record.value(field));
            cells << (isNumber ? record.number(field).text(2).remove(".00") : record.trimmed(field));
        }
        rows << cells.join('|');
    }
    return rows;
}

}  // namespace ezu
