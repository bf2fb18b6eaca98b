#pragma once

#include "app/session.h"

// The department statistics of one organisation, in the eight work tables `f14_med_lpu_otd…`.
namespace ezu::discrepancies {

/// Rebuilds them for the organisation picked on the panel.
void totalDepartments(Session& session);

/// Previews what the last build has left in them.
void previewDepartmentTotals(Session& session);

}  // namespace ezu::discrepancies
