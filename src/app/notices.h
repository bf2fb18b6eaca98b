#pragma once

#include "platform/ui/dialogs.h"

// Boxes that several features show.
namespace ezu {

/// The time-out of a closing box that need not be answered.
inline constexpr int briefNotice = 1500;

/// The box that ends a formation or follows a preview.
inline void reportFormed(Dialogs& ui, int timeout = 0) {
    ui.show({"ОКОНЧАНИЕ ФОРМИРОВАНИЯ ИНФОРМАЦИИ ", Icon::Question, "ВНИМАНИЕ !!!!!!", timeout});
}

/// For a module that would compute a table which we only ever get ready-made.
inline void reportNotSupplied(Dialogs& ui, const QString& module, const QString& table) {
    const QString text = "Модуль %1 не входит в поставку. Таблица %2 поступает в готовом виде; данные не изменены.";
    ui.show({text.arg(module, table), Icon::Information, "ВНИМАНИЕ !!!!!!"});
}

}  // namespace ezu
