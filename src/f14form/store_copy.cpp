#include "f14form/store_copy.h"

namespace ezu::f14form {

Stored copyToStore(Database& db, const Record& record, const FieldList& fields) {
    const FieldList key{"lpu_cod", "god_0", "kvart", "mes_0"};
    const Record stored = db.med14_s.by(key).find(
        {record.text("lpu_cod"), record.text("god_0"), record.text("kvart"), record.text("mes_0")});
    if (stored) {
        stored.copyFrom(record, fields);
        return Stored::Correction;
    }
    db.med14_s.append().copyFrom(record, key + FieldList{"lpu_name", "adr_poh", "lpu_par"} + fields);
    return Stored::NewEntry;
}

void offerToStore(Dialogs& ui, const std::function<Stored()>& store) {
    if (!ui.confirm(
            {"ВНИМАНИЕ !!! ДАННЫЕ НЕ СОХРАНЕНЫ И МОГУТ БЫТЬ ПОТЕРЯНЫ !", Icon::Question, "СОХРАНИТЬ ДАННЫЕ !!!"})) {
        return;
    }
    if (store() == Stored::Correction) {
        ui.show({"Файл сохранен по корректировке", Icon::Information, "УСПЕШНОЕ ЗАВЕРШЕНИЕ КОРРЕКТИРОВКИ"});
    } else {
        ui.show({"Файл сохранен по вводу вновь", Icon::Information, "УСПЕШНОЕ ЗАВЕРШЕНИЕ ВВОДА ВНОВЬ"});
    }
}

}  // namespace ezu::f14form
