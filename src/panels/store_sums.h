#pragma once

#include "app/session.h"

// The fund panel's small reports over whole stores.
namespace ezu::panels {

/// "Форма а-01"
void previewStore(Session& session);
/// "Форма а-02": writes each submission's visits, and their running total, into the store and previews it.
void sumVisits(Session& session);
/// "Информация по 5 ст.": writes each submission's costs into the "Баз.ОМС" store and extracts the period's.
void extractCosts(Session& session);

}  // namespace ezu::panels
