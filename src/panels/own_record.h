#pragma once

#include "app/session.h"

// The fund keeps a form No. 14 of its own for each period, under its own code.
namespace ezu::panels {

/// Puts that record into `f14_med_foms`, or on the user's wish a blank one. False when there is nothing to show.
/// The current layout also brings the "Баз.ОМС" record into `f14_med_5`.
bool fetchOwnRecord(Session& session);
bool fetchOwnRecordInOlderLayout(Session& session);

/// Puts the structure counts that the organisation `kod0` has reported for the period into `f14_med_str`, or on
/// the user's wish a blank record. False when there is nothing to show.
bool fetchReportedStructure(Session& session);

}  // namespace ezu::panels
