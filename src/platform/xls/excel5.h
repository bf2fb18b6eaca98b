#pragma once

#include <QString>

#include "platform/table/table.h"

namespace ezu {

/// Writes an Excel 5 worksheet, replacing the file: the names of `fields` in the first row, then a row for each
/// record. Texts lose their trailing blanks. `path` includes the extension.
void writeWorksheet(const QString& path, const Records& records, const FieldList& fields);

/// Every record and every field, in table order.
void writeWorksheet(const QString& path, const Table& table);

}  // namespace ezu
