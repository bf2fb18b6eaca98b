#pragma once

#include "app/session.h"

namespace ezu {

/// Tests the required files, takes the database, opens the edition's catalogue and empties its work tables. False
/// when the user has been told why the program cannot go on.
bool startUp(Session& session);

}  // namespace ezu
