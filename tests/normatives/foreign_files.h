#pragma once

#include <QStringList>

#include "support/installation.h"

namespace ezu::normatives {

struct ForeignFile {
    /// Under the database folder.
    QString path;
    /// "n4 C(2); norm N(12,2)"
    QString columns;
    /// A line for each row, its values separated by "|"; what is left out is blank.
    QStringList rows;
};

/// Writes the files with another program's DBF library, in code page 866.
inline void writeForeignFiles(const Session& session, const std::vector<ForeignFile>& files) {
    QStringList arguments;
    for (const ForeignFile& file : files) {
        arguments << session.dataPath(file.path) << file.columns << file.rows.join('\n');
    }
    runPython(R"(
import dbf, decimal, os, sys
for path, columns, rows in zip(*[iter(sys.argv[1:])] * 3):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with dbf.Table(path, columns, codepage='cp866') as table:
        numeric = [' N(' in column for column in columns.split(';')]
        for row in rows.splitlines():
            values = row.split('|') + [''] * len(numeric)
            table.append(tuple(decimal.Decimal(value or 0) if is_number else value
                               for value, is_number in zip(values, numeric)))
)",
              arguments);
}

/// Columns of one numeric type, to follow the key columns.
inline QString numberColumns(const QString& names) {
    return "; " + names.split(' ').join(" N(14,2); ") + " N(14,2)";
}

/// Every number that is not zero, in column order: "norm=10 r2=5.50".
inline QString figuresOf(const Record& row, const FieldList& fields) {
    QStringList figures;
    for (const FieldName field : fields) {
        const Decimal value = row.number(field);
        if (!value.isZero()) figures << field.text() + "=" + value.text(value == value.truncated() ? 0 : 2);
    }
    return figures.join(' ');
}

inline QString figuresOf(const Record& row) {
    return figuresOf(row, row.schema().numberNames());
}

}  // namespace ezu::normatives
