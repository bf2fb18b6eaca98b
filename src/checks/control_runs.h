#pragma once

#include "app/session.h"

namespace ezu::checks {

/// "АНАЛИЗ ОШИБОК" of the organisation's forms (module `medosn0_f14`): tests the record in `f14_med`, refills the
/// error list and marks a clean record.
void checkOrganisationForm(Session& session);

/// "АНАЛИЗ ОШИБОК" of the fund's forms (module `medosn0_f14_foms`): the same for the record in `f14_med_foms`.
void checkFundForm(Session& session);

}  // namespace ezu::checks
