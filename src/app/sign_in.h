#pragma once

#include <QString>

#include "app/session.h"

namespace ezu {

/// Logs the attempt and looks the user up. A known user's organisation becomes `kod0`, `naim0` and `adr0`; anyone
/// else is told so and gets false.
bool signIn(Session& session, const QString& login, const QString& password);

}  // namespace ezu
