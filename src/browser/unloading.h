#pragma once

#include "app/session.h"

namespace ezu::browser {

/// F5: asks for a folder, keeps it in `per6` and unloads the submission of a directory row there.
void chooseFolderAndUnload(Session& session, const Record& directoryRow);

/// (`vgr_00_oms5`) Packs the last submission of `lpucod` into the folder named in `per6`, as its organisation would.
void unloadSubmission(Session& session);

}  // namespace ezu::browser
