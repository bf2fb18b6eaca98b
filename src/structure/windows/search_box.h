#pragma once

#include <functional>

#include "platform/ui/windows/form.h"

namespace ezu::structure {

/// The label "Поиск по коду" (`Label8`) and its box (`Text1`), which takes every Latin key as the Cyrillic capital
/// on it. A click into the box, and leaving it, call `search` with the first two characters.
QLayout* searchBox(Form& form, const std::function<void(const QString& code)>& search);

/// The first row whose code begins with `code`, else the one that follows; absent past the last.
Record nearestCode(const Table& organisations, const QString& code);

}  // namespace ezu::structure
