#pragma once

#include "app/session.h"

// Every stored submission, of whatever period, against its organisation's normatives in `f14_med_2015n`.
namespace ezu::discrepancies {

/// Refills `f14_med_2015v` with one record for each organisation: the hospital and polyclinic figures that it
/// reported otherwise than planned.
void collectDiscrepancies(Session& session);

/// Protocol No. 3: adds a row to the error list for every differing figure, and empties `f14_med_2015v`.
void listDiscrepancies(Session& session);

}  // namespace ezu::discrepancies
