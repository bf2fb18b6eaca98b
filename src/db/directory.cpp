/*
 * Looks up organisations and services by code, and records submissions in the directory.
 */
#include "db/directory.h"

namespace ezu {

Record findOrganisation(const Database& db, const QString& code) {
    return db.f14_lpu.by({"lpu_cod"}).find({code});
}

bool isSpecialisedService(const Database& db, const QString& serviceCode) {
    constexpr int specialisedCare = 2;
    return db.usl0.by({"usl_cod_t"}).find({serviceCode}).number("usl_norm") == specialisedCare;
}

Record markSubmitted(Database& db, Dialogs& ui, const SubmissionKey& key, const Newcomer& newcomer) {
    Record row = findOrganisation(db, key.code);
    if (!row) {
        ui.show({"ВНИМАНИЕ !!! БУДЕТ ВВЕДЕНО В СПРАВОЧНИК ЛПУ - НОВОЕ ЛПУ !!!!", newcomer.icon, "ВНИМАНИЕ!!!НОВОЕ ЛПУ",
                 newcomer.timeout});
        row = db.f14_lpu.append();
        row.set("lpu_name", newcomer.name);
        row.set("adr_poh", newcomer.address);
    }
    // Runs for known and new rows alike: an appended row has just its name and address so far and
    // takes its key here, while a known row has its earlier key overwritten.
    key.writeTo(row);
    row.set("sdano", QString("+"));
    return row;
}

}  // namespace ezu
