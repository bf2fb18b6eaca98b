#pragma once

#include <QString>

namespace ezu {

/// Turns the text of a layout's `list` section, one line for each column, into the template of an HTML table with
/// its headings, rows and totals.
QString tableTemplate(const QString& columnList);

}  // namespace ezu
