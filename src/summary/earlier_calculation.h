#pragma once

#include "app/session.h"

namespace ezu::summary {

/// The forerunner of `calculateRegion`. Its regional rows cover only the organisations that reported for the period,
/// its expected values count the services in, and its two summary records go under the fund's own code. All or
/// nothing; false when the period was refused, and only the payments, beds and planned volumes were rebuilt.
bool calculateRegionTheEarlierWay(Session& session);

}  // namespace ezu::summary
