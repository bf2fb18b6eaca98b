#pragma once

#include "app/session.h"

/// The care given to patients insured in other territories: `f14_mtr_00011n` and its extract `f14_mtr_00011n_mo`.
namespace ezu::outofarea {

/// Module `zagr_2015_ig_2015`: after one question, replaces the organisations' rows by the totals of the register of
/// paid out-of-area cases, and the regional row by theirs.
void formOrganisationFigures(Session& session);

/// Module `zagr_2015_ig_2015z`: rebuilds the regional row.
void totalFigures(Session& session);

/// Replaces the extract by the rows of the organisation picked in the list, whatever the period.
void extractPickedOrganisation(Session& session);

}  // namespace ezu::outofarea
