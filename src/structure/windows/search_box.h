#pragma once

#include <functional>

#include "platform/ui/windows/grid.h"

namespace ezu::structure {

/// The directory's order by code alone. Its other order, by code and period, is `submissionKeyFields`.
const FieldList& codeOrder();

/// The label "Поиск по коду" (`Label8`) and its box (`Text1`), which takes every Latin key as the Cyrillic capital
/// on it. A click into the box calls `search` with the first two characters and the order by code and period;
/// leaving the box calls it with the order by code.
QLayout* searchBox(Form& form, const std::function<void(const QString& code, const FieldList& order)>& search);

/// In `order`, the first row whose code begins with `code`, else the one that follows; absent past the last.
Record nearestCode(const Table& organisations, const QString& code, const FieldList& order = codeOrder());
/// Puts the grid in `order` and on the row that `code` finds there.
void showNearestCode(Grid& grid, const Table& organisations, const QString& code, const FieldList& order);

}  // namespace ezu::structure
