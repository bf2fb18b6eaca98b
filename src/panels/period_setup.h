#pragma once

#include "app/session.h"

namespace ezu::panels {

/// Prepares the signed-in organisation's work tables for the reporting period: its saved submission, or blank
/// records, and its planned volumes. False, after a box, when the period is empty or the volumes are another one's.
bool setUpPeriod(Session& session);

}  // namespace ezu::panels
