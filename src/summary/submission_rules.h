#pragma once

#include "checks/rule.h"

/// The rules that the fund's calculation holds every stored submission to.
namespace ezu::summary {

/// All of them, in order.
const checks::Rules& submissionRules();

// The runs of rules that they are made of.
checks::Rules paymentTotal();
checks::Rules hospitalVolumes();
checks::Rules hospitalCosts();
checks::Rules polyclinicLines();
/// Holds whether the sheet is filled or not.
checks::Rules dentistryOutOfAreaAlarm();
checks::Rules dentistryLines();
checks::Rules dayHospitalLines();

}  // namespace ezu::summary
