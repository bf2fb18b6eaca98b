#pragma once

#include "app/session.h"

namespace ezu::structure {

/// Enter in the accounting list. There is one buffer, so while the form is open this only brings it to the front.
void editAccountingRow(Session& session, const Record& listRow);
/// `form_f14-f_bux_lpu` on the buffer as it is, without waiting.
void openAccountingForm(Session& session);

}  // namespace ezu::structure
