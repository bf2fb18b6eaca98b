#pragma once

#include "app/session.h"

namespace ezu::checks {

/// Opens `form_f14_ohib` over the error list, without waiting.
void openErrorList(Session& session);

}  // namespace ezu::checks
