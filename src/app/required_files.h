#pragma once

#include <optional>

#include "app/session.h"

namespace ezu {

/// The box that reports the first thing that the edition cannot start without, and for a missing table how to make
/// the installation; nothing when all is in place.
std::optional<Box> firstMissingFile(const Session& session);

}  // namespace ezu
