#pragma once

#include "app/session.h"

// The modeless lists of the organisations' structure.
namespace ezu::structure {

/// `form_f14_pr_statys_0`: the directory with its 25 counts.
void openStructureList(Session& session);
/// `form_f14_pr_statys`: the same without the print of the structure.
void openOlderStructureList(Session& session);
/// `form_f14_bux_statys_0`: section 1 as the fund's accounting has it.
void openAccountingList(Session& session);

}  // namespace ezu::structure
