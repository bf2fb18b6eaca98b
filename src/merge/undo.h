#pragma once

#include "app/session.h"

// "ВЕРНУТЬ ОБЬЕДИНЕНИЕ": the payments of seven district groups become again what the merges' backups hold. The
// planned volumes have no backup and must be loaded again. The two panels differ only in the blanks of their boxes.
namespace ezu::merge {

void undoMerges(Session& session);
void undoMergesOnEarlierPanel(Session& session);

}  // namespace ezu::merge
