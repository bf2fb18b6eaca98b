#pragma once

#include "app/session.h"

// Enter in the fund's lists, up to the point where a form can open. False when the user was told why it cannot.
namespace ezu::browser {

/// Fills the work tables with the submission of a directory row and with its normatives, and warns of whatever
/// disagrees. `naim0` becomes the submission's name, so the caller holds a BorrowedIdentity.
bool prepareSubmission(Session& session, const Record& directoryRow);

/// Fills `f14_med` with the older layout's fields of the stored submission under the row's key. A row of the archive
/// is looked up in the store too: the review form writes back, which would take the record out of the archive.
bool prepareOlderSubmission(Session& session, const Record& listRow);

}  // namespace ezu::browser
