#pragma once

#include <QString>

#include "db/database.h"
#include "db/expected_values.h"

namespace ezu::summary {

/// What the lines of an organisation's form should hold, by its planned volumes and statistics. A value whose source
/// row is missing, or that has no source, is 0.
ExpectedValues expectedValuesOf(const Database& db, const QString& code);

/// The same by the formulas of the earlier calculation, which count the services in.
ExpectedValues earlierExpectedValuesOf(const Database& db, const QString& code);

/// Sets those 28 of them that come from the statistics tables, without what the planned volumes add.
void takeEarlierStatistics(ExpectedValues& like, const Database& db, const QString& code);

}  // namespace ezu::summary
