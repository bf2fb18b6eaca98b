#pragma once

#include "app/session.h"

// Both store each organisation's money by source and kind of care in the directory, and preview it.
namespace ezu::normatives {

/// By source, with the totals of the fund's payment table.
void showMoneyFlowsBySource(Session& session);
/// By source and kind of care.
void showMoneyFlowsByKind(Session& session);

}  // namespace ezu::normatives
