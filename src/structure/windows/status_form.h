#pragma once

#include "app/session.h"

namespace ezu::structure {

/// "СТАТУС ЛПУ": makes the code of a list's row `lpucod` and, if the directory has it, asks for the administration
/// code and opens the status form. Both stay with that organisation whatever the lists do meanwhile.
void openStatusPrompt(Session& session, const Record& listRow);

}  // namespace ezu::structure
