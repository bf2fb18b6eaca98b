#pragma once

#include "checks/rule.h"

namespace ezu::checks {

/// All rules of the fund's own form. Their messages count the lines as the older six-sheet form does.
Rules fundFormRules();

}  // namespace ezu::checks
