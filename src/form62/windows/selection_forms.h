#pragma once

#include "app/session.h"

// The lists in which organisations are chosen for form No. 62. Each opens with no organisation marked.
namespace ezu::form62 {

/// `rew_f62_s_tfoms`: Enter marks, or a group is chosen.
void openSelection(Session& session);
/// `rew_f62_tfoms`: marks are typed.
void openOlderSelection(Session& session);

}  // namespace ezu::form62
