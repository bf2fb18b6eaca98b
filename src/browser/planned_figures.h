#pragma once

#include "app/session.h"

namespace ezu::browser {

/// Gathers an organisation's normatives of any period into `f14_med_2015v`, `f14_med_2015w` and `f14_med_00011nn`,
/// with those of the organisations merged into it, and tells the user what is missing. False when all three are.
bool gatherPlannedFigures(Session& session, const QString& code);

}  // namespace ezu::browser
