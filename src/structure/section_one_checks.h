#pragma once

#include "app/session.h"

// The checks and prints of the section 1 store `s_0_0`. They take every record, whatever its period.
namespace ezu::structure {

/// Writes into `ver` how many columns do not add up.
void checkSectionSums(Session& session);
/// Also compares with the reference `s_0_0p`, and takes each record's name from the directory.
void checkSectionAgainstReference(Session& session);

void previewSectionByCode(Session& session);
/// In the order of the printing positions `n_por`.
void previewSectionByPosition(Session& session);

}  // namespace ezu::structure
