#pragma once

#include "f14form/norm_rows.h"

namespace ezu::f14form {

/// Works out the expected values that the form shows in its norm column and that the controls compare the record
/// with. The forms agree on the accepted volumes and differ in what they take as paid.
void computeExpectedValues(ExpectedValues& like, const NormRows& rows, EntryForm form);

/// The two totals of the current layout's last sheet.
Decimal organisationCount(const Record& record);
Decimal childrensOrganisationCount(const Record& record);

}  // namespace ezu::f14form
