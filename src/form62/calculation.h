#pragma once

#include "app/session.h"
#include "form62/groups.h"

// The five calculations of form No. 62. Each is a version of the rules, and replaces `f62_r1`, `f62_r2` and `f62_r7`.
// Only the first two also replace the listing by organisation, `f62_r2_r7`.
namespace ezu::form62 {

/// The directory's field that chooses an organisation, and what it then holds.
inline constexpr FieldName markField = "otm_62";
inline const QString chosenMark = "+";

void calculateMarked(Session& session);
void calculateGroup(Session& session, const Group& group);
void calculateAll(Session& session);

/// The buttons of the older selection form.
void calculateMarkedByOlderRules(Session& session);
void calculateAllByOlderRules(Session& session);

}  // namespace ezu::form62
