#pragma once

#include "checks/rule.h"

/// The rules of an organisation's own form, sheet by sheet.
namespace ezu::checks::organisation {

Rules hospitalNorms();
Rules hospitalLines();
/// One of `hospitalLines`.
Rule hospitalPaymentAsExpected();
Rules polyclinicSheet();
/// Dentistry, the day hospitals and the ambulance, each only when it is filled.
Rules remainingSheets();

}  // namespace ezu::checks::organisation
