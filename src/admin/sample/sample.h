#pragma once

#include <QString>

#include "app/session.h"

namespace ezu::admin {

struct SampleSize {
    int organisations = 12;
    int periods = 2;
};

/// A new installation filled with an invented region, as the edition's user would have it. Its passwords are public,
/// so an installation that has accounts, organisations or submissions already is refused.
void createSample(const QString& rootFolder, Edition edition, SampleSize size = {});

}  // namespace ezu::admin
