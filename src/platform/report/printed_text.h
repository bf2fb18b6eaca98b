#pragma once

#include <optional>

#include "platform/table/schema.h"

namespace ezu {

/// A value as a Russian document shows it: "1 234,50" (with blanks that do not break), "16.07.2014", a text without
/// its padding. Without `decimals`, a whole number has none and any other has two.
QString printedText(const Value& value, std::optional<int> decimals = std::nullopt);

}  // namespace ezu
