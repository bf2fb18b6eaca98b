#pragma once

#include "app/session.h"

namespace ezu::f14form {

/// Shows the error list as a plain table and waits until the user closes it.
void showErrorGrid(Session& session);

}  // namespace ezu::f14form
