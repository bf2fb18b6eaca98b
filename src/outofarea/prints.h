#pragma once

#include "app/session.h"

// The regional row carries only some of the figures, so the prints add up the organisations themselves.
namespace ezu::outofarea {

/// Every line, summed over the region.
void previewRegion(Session& session);
/// Every line of each organisation.
void previewOrganisations(Session& session);
/// Every line of the last extract.
void previewExtract(Session& session);

}  // namespace ezu::outofarea
