#pragma once

#include "app/session.h"

// Protocols that set the figures of the planned-volume table beside the stored forms No. 14, or beside the plan. None
// of them reads the period: they take whatever the tables hold.
namespace ezu::protocols {

/// Every stored form beside the values expected for 26 of its lines.
void showNormatives(Session& session);
/// Only the forms that differ on one of these lines.
void showDeviations(Session& session);

/// The older protocols stand on both fund panels; the earlier panel's know less of the children's money.
enum class Panel { Current, Earlier };

/// Every organisation of the planned-volume table beside its earliest stored form, with running totals.
Action olderNormatives(Panel panel);
/// The differences between the two, for the organisations that have any.
Action olderDeviations(Panel panel);
/// Accepted volumes and money beside the plan, for all ages, children and adults.
Action acceptedProtocol(Panel panel);

}  // namespace ezu::protocols
