#pragma once

#include "app/session.h"

/// The panels' calculation buttons: each makes a summary and shows it in a review form.
namespace ezu::summary {

/// "РАСЧЕТ"
void calculateAndReviewRegion(Session& session);

}  // namespace ezu::summary
