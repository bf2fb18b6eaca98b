#pragma once

#include "app/session.h"

namespace ezu::discrepancies {

/// Module `zagr_2015_nov`: rebuilds the regional rows of the normatives and of the out-of-area figures.
void totalNormatives(Session& session);

/// Module `zagr_2015_nov_lpu`. The organisations' normatives come ready-made, so it only says so.
void formOrganisationNormatives(Session& session);

}  // namespace ezu::discrepancies
