#pragma once

#include "app/session.h"

namespace ezu::normatives {

/// Holds each organisation's accounting money against its out-of-area sums and its payment totals, and those against
/// their own parts. The differences replace the error list. The loaded volumes must be of the reporting period.
void controlMoney(Session& session);

}  // namespace ezu::normatives
