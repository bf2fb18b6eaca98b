#pragma once

#include <functional>

#include "app/session.h"

namespace ezu {

/// The body of a program's `main`: gives `run` a session on the real screen and printer, in the installation that
/// the program was started in or else the one that it lies in. The exit code is 0 when `run` returns true.
int runOnWorkstation(int argc, char** argv, Edition edition, const std::function<bool(Session&)>& run);

}  // namespace ezu
