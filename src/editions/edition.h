#pragma once

#include <QStringList>

#include "app/session.h"

namespace ezu {

/// The start-up, the sign-in and the opening of the control panel. False when the run ends before the panel.
bool enterEdition(Session& session);

/// A whole run: `enterEdition`, and then the user's work until the program ends.
bool runEdition(Session& session);

/// Modules are the programs and forms that no button opens. Their names ignore letter case.
bool isModule(const QString& name);
QStringList moduleNames(Edition edition);
/// Runs a module through the action wrapper. False, with nothing shown, when there is none of that name.
bool runModule(Session& session, const QString& name);

}  // namespace ezu
