#pragma once

#include "app/session.h"

namespace ezu::form62 {

/// "Печать  №62": sections 1 and 2, then section 7, under the fund's name or that of the chosen organisation.
void previewForm(Session& session);
/// "Анализ  №62": the listing by organisation.
void previewListing(Session& session);

}  // namespace ezu::form62
