#pragma once

#include "app/session.h"

// The modal forms over the buffer `f14_med_str`.
namespace ezu::structure {

/// Enter in a list: corrects the counts of a directory row, whose period and code become the working ones.
void editStructure(Session& session, const Record& directoryRow);
/// F4 in a list: likewise, but sets the counts against those reported for the row's period.
void compareStructure(Session& session, const Record& directoryRow);

// On the buffer as it is.
void openStructureForm(Session& session);
/// The same form under its other name.
void openAccountingStructureForm(Session& session);
/// Has boxes up to line 63 only, and writes nothing into the directory.
void openOlderStructureForm(Session& session);
void openStructureComparison(Session& session);

}  // namespace ezu::structure
