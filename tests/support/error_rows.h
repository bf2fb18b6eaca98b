#pragma once

#include <QStringList>

#include "db/rows.h"

namespace ezu {

/// The rows of the error list as "tag|message|shown|expected", without their padding on the right.
inline QStringList exactRows(const Table& errors) {
    QStringList rows;
    for (const Record& row : errors.records()) {
        rows << QStringList{row.trimmed("str0"), row.trimmed("ohib"), row.trimmed("zn_str_ekr"),
                            row.trimmed("zn_str_dbf")}
                    .join('|');
    }
    return rows;
}

/// The same with every run of blanks as one, and none around the columns.
inline QStringList plainRows(const Table& errors) {
    QStringList rows;
    for (const QString& row : exactRows(errors)) rows << row.simplified().replace("| ", "|");
    return rows;
}

/// One line of a correct form gets another value, and the error list these rows.
struct Change {
    FieldName line;
    Decimal value;
    QStringList rows;
};

}  // namespace ezu
