#pragma once

#include "app/session.h"

namespace ezu::panels {

/// Prepares the signed-in organisation's work tables for the reporting period: its saved submission, or blank
/// records, and its planned volumes. False, after a box, when the period is empty or the volumes are another one's.
bool setUpPeriod(Session& session);

/// Tells the user that a period with a zero year, quarter or month cannot be used.
bool refuseEmptyPeriod(Session& session, Icon icon);

/// Notes in the settings record that form No. 14 has been worked on.
void noteFormInWork(Database& db);

}  // namespace ezu::panels
