#pragma once

#include "app/session.h"

namespace ezu::summary {

/// Rebuilds the regional rows, tests every submission of the reporting period and sums them all, failed or not, into
/// the fund's buffers; all or nothing. False when the period was refused, and only the rows that do not depend on it
/// were rebuilt.
bool calculateRegion(Session& session);

/// Tells the user when the reporting period is not entered.
bool acceptEnteredPeriod(Session& session, Icon icon = Icon::Question);

}  // namespace ezu::summary
