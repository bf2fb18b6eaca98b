#pragma once

#include "app/session.h"
#include "f14form/variant.h"

namespace ezu::f14form {

/// Shows the record that the caller has put into the variant's buffer (`f14_med` or `f14_med_foms`) and waits until
/// the user leaves the form. The user may have asked for the program's end: see `Desktop::endRequested`.
void openEntryForm(Session& session, EntryForm form);

}  // namespace ezu::f14form
