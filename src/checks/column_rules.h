#pragma once

#include "checks/rule.h"

/// The agreement of the column "ВСЕГО" with the column "Баз.ОМС". Each sheet gives one row at most.
namespace ezu::checks {

/// For an organisation's own form: names the first differing line of the polyclinic and of dentistry.
Rules columnsAgreeByLine();

/// For the calculations over all submissions.
Rules columnsAgreeBySheet();

/// For the fund's form, which has no ambulance sheet.
Rules columnsAgreeOnFundForm();

}  // namespace ezu::checks
