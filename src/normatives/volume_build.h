#pragma once

#include <QString>

#include "app/session.h"
#include "normatives/build_rules.h"

namespace ezu::normatives {

/// Rebuilds `st_nr_s`, wholly or not at all, from the four files that the settings record names. Gives the text for
/// the load form's status box; empty when the paths were refused, which a missing file follows with a Failure.
QString rebuildVolumes(Session& session, const BuildRules& rules);

/// `rebuildVolumes` as a module.
Action volumeBuild(const BuildRules& rules);

}  // namespace ezu::normatives
