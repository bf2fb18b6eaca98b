/*
 * Writes a buffer's record into `med14_s`, and puts a warning question before a store and a
 * message after it.
 */
#include "f14form/store_copy.h"

namespace ezu::f14form {

Upserted copyToStore(Database& db, const Record& record, const FieldList& fields) {
    return upsertSubmission(db.med14_s, record, fields, {"lpu_name", "adr_poh", "lpu_par"});
}

void offerToStore(Dialogs& ui, const std::function<Upserted()>& store) {
    const QString question = "ВНИМАНИЕ !!! ДАННЫЕ НЕ СОХРАНЕНЫ И МОГУТ БЫТЬ ПОТЕРЯНЫ !";
    if (!ui.confirm({question, Icon::Question, "СОХРАНИТЬ ДАННЫЕ !!!"})) return;
    // `store` runs once, and only after Yes; its result chooses between the message for a new
    // entry and the one for a correction.
    if (store().isNew) {
        ui.show({"Файл сохранен по вводу вновь", Icon::Information, "УСПЕШНОЕ ЗАВЕРШЕНИЕ ВВОДА ВНОВЬ"});
    } else {
        ui.show({"Файл сохранен по корректировке", Icon::Information, "УСПЕШНОЕ ЗАВЕРШЕНИЕ КОРРЕКТИРОВКИ"});
    }
}

}  // namespace ezu::f14form
