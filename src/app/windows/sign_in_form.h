#pragma once

#include "app/session.h"

namespace ezu {

/// Shows the edition's sign-in window and waits for its one attempt. False after a refusal or when the user closes
/// the window.
bool askToSignIn(Session& session);

}  // namespace ezu
