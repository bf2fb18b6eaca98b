#pragma once

#include "app/session.h"

namespace ezu::outofarea {

/// Writes each organisation's out-of-area and own hospital bed-days, as one text, into `f14_f_lpu.tfoms_par`.
void formBedDays(Session& session);

}  // namespace ezu::outofarea
