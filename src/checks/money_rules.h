#pragma once

#include "checks/rule.h"

/// The money of one form against the accounts and the insurers' payments, in whole roubles.
namespace ezu::checks {

/// Only a wrong total is an error here.
Rules moneyOfOrganisationForm();
Rules moneyOfFundForm();

/// What the day hospitals should have been paid.
Sum expectedDayHospitalPayment();

}  // namespace ezu::checks
