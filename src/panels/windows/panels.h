#pragma once

#include "app/session.h"

namespace ezu::panels {

/// The main window of the running edition. Returns at once.
void openPanel(Session& session);

/// The fund's panel as it was in 2011 (`fezu2_f14_tfoms_s`), beside the current one.
void openEarlierFundPanel(Session& session);

}  // namespace ezu::panels
