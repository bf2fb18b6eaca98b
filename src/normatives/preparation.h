#pragma once

#include "app/session.h"

namespace ezu::normatives {

/// Module `perevod_tfoms_itg`. Works on the tables of the folder `podgotovka_06_2010` alone: condenses its planned
/// volumes to one row an organisation, and totals the fund's payment records into its payment and accounting files.
void prepareTotals(Session& session);

}  // namespace ezu::normatives
