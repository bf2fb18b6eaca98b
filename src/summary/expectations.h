#pragma once

#include <QString>

#include "db/database.h"
#include "db/expected_values.h"

namespace ezu::summary {

/// What the lines of an organisation's form should hold, by its planned volumes and statistics. A value whose source
/// row is missing, or that has no source, is 0.
ExpectedValues expectedValuesOf(const Database& db, const QString& code);

/// Sets the 18 values that come straight from a row of `stat_1`.
void takeStatistics(ExpectedValues& like, const Record& statistics);

/// An organisation's first row of a department and category; absent without one.
Record departmentRow(const Table& table, const QString& code, const QString& department, const QString& category);

}  // namespace ezu::summary
