#pragma once

#include <QDir>

#include "platform/ui/dialogs.h"

// Boxes that several features show.
namespace ezu {

/// The time-out of a closing box that need not be answered.
inline constexpr int briefNotice = 1500;

inline constexpr auto notProcessedTitle = "ВНИМАНИЕ ! ЗАПРОС НЕ ОБРАБОТАН";
inline constexpr auto chooseFolderTitle = "ВНИМАНИЕ !!!!, ИНАЧЕ ВЫБЕРЕТЕ ПАПКУ НАЖАВ *";

inline Box successBox(Icon icon = Icon::Information, const QString& title = "ВНИМАНИЕ !!!", int timeout = 0) {
    return {"ЗАПРОС ОБРАБОТАН УСПЕШНО:", icon, title, timeout};
}

/// The progress text between the steps of a long action.
inline void showIndexing(Dialogs& ui) {
    ui.msg("Индексация файла  ----> 20%");
}

/// Says where a load is about to read from.
inline void announceSource(Dialogs& ui, const QString& path) {
    ui.show({" ВХОДНЫЕ ДАННЫЕ БУДЕТ ПОМЕЩЕНЫ C ДИСКА:" + QDir::toNativeSeparators(path), Icon::Question,
             chooseFolderTitle});
}

/// For a worksheet written into the folder `out`; `name` is without its extension.
inline void reportExtracted(Dialogs& ui, const QString& name) {
    ui.show({R"(СФОРМИРОВАНА ЗАПИСЬ В ПАПКЕ C:EZU\BD_F14\OUT\)" + name, Icon::Question, "РАБОТА ЗАВЕРШЕНА нажм. кл."});
}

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
