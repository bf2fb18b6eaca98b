#pragma once

#include "app/session.h"

// The panels' own actions that open a window.
namespace ezu::panels {

/// The organisation's "РАСЧЕТ": sets the period up, opens the entry form, and after it a fresh panel.
void fillInForm(Session& session);

/// "ПРОСМОТР 1": every record of the store, read-only.
void browseStore(Session& session);
/// "ПРОСМОТР": the fund's own record of the period.
void viewOwnRecord(Session& session);
void viewOwnRecordInOlderLayout(Session& session);
/// The earlier panel's "СТРУКТУРА ЛПУ ".
void correctStructure(Session& session);

}  // namespace ezu::panels
