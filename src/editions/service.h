#pragma once

#include <QStringList>

#include "app/session.h"

namespace ezu {

/// A normal run that also starts modules beside the panel: these first, and then those named on the lines of standard
/// input, each as soon as the user is in no box or modal form.
bool runService(Session& session, const QStringList& modules);

/// What the user reads on the standard error for a module name that no module has.
QString noSuchModule(const QString& name);

}  // namespace ezu
