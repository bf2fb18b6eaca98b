#pragma once

#include "app/session.h"

// An organisation's 25 structure counts in the buffer `f14_med_str`.
namespace ezu::structure {

/// The counts of a directory row, whose period and code become the working ones. False, after a box, without a row.
bool fetchStructure(Session& session, const Record& directoryRow);
/// Adds the counts that the organisation reported for the working period; zeros when it reported none.
void addReportedCounts(Session& session);

/// Writes the buffer's counts and date into the directory.
void storeStructure(Session& session);
/// Fills the error list anew with the lines that were not reported as the directory has them. True without any.
bool checkReportedCounts(Session& session);

}  // namespace ezu::structure
