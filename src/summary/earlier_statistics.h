#pragma once

#include <QStringList>

#include "db/database.h"

/// The regional rows of the statistics as the earlier calculation and the group summaries build them: with the
/// services counted in.
namespace ezu::summary {

/// Drops the regional rows of `stat_1` and of the four oldest department tables.
void dropEarlierStatistics(Database& db);

/// Builds them anew over all organisations. The hospital's and the polyclinic's departments get no rows of their own:
/// their totals become the regional record of `f14_med_00011n`.
void buildEarlierStatistics(Database& db);

/// Replaces the regional rows of `stat_1`, the health centres and rehabilitation by the totals of these organisations.
void rebuildGroupStatistics(Database& db, const QStringList& codes);

}  // namespace ezu::summary
