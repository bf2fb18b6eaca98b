#pragma once

#include "app/session.h"

// The windows that show the result of the last calculation, and let the user correct it.
namespace ezu::form62 {

/// `form_f62_r1`, whose boxes open with the record bar's "Коррек".
void viewOrganisations(Session& session);
/// `form_f62_r1_k`
void correctOrganisations(Session& session);
/// `form_f62_r2`
void viewCare(Session& session);
/// `form_f62_r7`
void viewExpenses(Session& session);

}  // namespace ezu::form62
