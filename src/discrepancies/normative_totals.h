#pragma once

#include "app/session.h"

namespace ezu::discrepancies {

/// Module `zagr_2015_nov`: rebuilds the regional rows of the normatives and of the out-of-area figures.
void totalNormatives(Session& session);

/// Module `zagr_2015_nov_lpu`. The organisations' normatives come ready-made, so it only says so.
void formOrganisationNormatives(Session& session);

/// The rows of `f14_med_2015n` or `f14_mtr_00011n` in the order of their codes, without the regional one.
Records organisationsRows(const Table& table);

}  // namespace ezu::discrepancies
