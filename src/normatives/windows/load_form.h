#pragma once

#include "app/session.h"

// The modal window that keeps the paths of the input files and rebuilds the planned volumes from them.
namespace ezu::normatives {

/// Form `zagr_st_nr_tfoms`, which builds for the whole region, after a reminder of what must follow a load.
void loadRegionVolumes(Session& session);
/// Form `zagr_st_nr`, which builds for the signed-in organisation.
void loadOwnVolumes(Session& session);

}  // namespace ezu::normatives
