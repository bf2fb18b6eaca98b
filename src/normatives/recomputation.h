#pragma once

#include "app/session.h"

namespace ezu::normatives {

/// Totals each organisation's money from all sources in `smo_itg_2009`, and writes it into the paid-cost lines of
/// its stored forms. The payment tables carry no period, so the forms of every period get the same totals.
void recomputePayments(Session& session);

}  // namespace ezu::normatives
