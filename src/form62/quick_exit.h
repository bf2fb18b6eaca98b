#pragma once

#include "app/session.h"

namespace ezu::form62 {

/// "<<<" of the section 1 view. An unsaved record in the buffer of form No. 14 is stored if the user wishes, and the
/// program ends; without one nothing happens.
void leaveQuickly(Session& session);

}  // namespace ezu::form62
