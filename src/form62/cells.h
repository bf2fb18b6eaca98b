#pragma once

#include <QString>

#include "platform/table/field_name.h"

// The fields of the result tables, by the line and column of the paper form.
namespace ezu::form62 {

/// Section 1, `f62_r1`, whose names put the column first. Column 0 is the total.
inline FieldName countCell(int line, int column) {
    return QString::asprintf("r%d_%02d", column, line);
}

/// Section 2, `f62_r2`, whose first line alone has one digit.
inline FieldName careCell(int line, int column) {
    return QString::asprintf("r%0*d_%d", line == 1 ? 1 : 2, line, column);
}

/// Section 7, `f62_r7`.
inline FieldName expenseCell(int line, int column) {
    return QString::asprintf("r%02d_%d", line, column);
}

}  // namespace ezu::form62
