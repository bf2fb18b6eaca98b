/*
 * Holds the service operations of the panels: emptying the work buffers, reading department tables
 * anew, loading accounting figures and providing the organisation's workbook. They work on the
 * tables of the session's database and tell the user the outcome in boxes. The two restore
 * commands differ only in their lists and share restore, while choosing an accounting file ends in
 * the same load that can also be run alone.
 */
#include "panels/maintenance.h"

#include "app/notices.h"
#include "app/pickers.h"
#include "db/schemas.h"
#include "exchange/common.h"
#include "platform/files/files.h"
#include "workbooks/workbook_files.h"

namespace ezu::panels {
namespace {

void restore(Session& session, const QStringList& indexes, const std::vector<Table*>& emptied) {
    session.ui.msg(" Проводится индексация файла F14_MED");
    for (const QString& index : indexes) session.ui.msg("Индексация файла " + index);
    // The one step here that changes data; the lines around it only inform the user.
    for (Table* table : emptied) table->clear();
    session.ui.show({"ИНДЕКСИРОВАНИЕ №1 ПРОШЛО УСПЕШНО", Icon::Information, "OK !"});
    session.ui.msg("Индексация завершена успешно");
}

}  // namespace

void restoreOrganisationDatabase(Session& session) {
    Database& db = session.db;
    restore(session,
            {"fx14 ----> 10%", "fx14_5 ----> 10%", "fx14 ----> 20%", "fx14 ----> 25%", "fx14_0 ----> 30%",
             "fx14_1 ----> 80%"},
            {&db.ohib_f14, &db.f14_med, &db.f_med_ss});
}

void restoreFundDatabase(Session& session) {
    Database& db = session.db;
    // Unlike the organisation's command, this one also empties f14_med_foms.
    restore(session,
            {"fx14_arx ----> 10%", "fx14 ----> 13%", "fx14_5 ----> 15%", "fx14 ----> 20%", "fx14 ----> 22%",
             "fx14 ----> 25%", "fx14_0 ----> 30%", "fx14_1 ----> 80%"},
            {&db.ohib_f14, &db.f14_med, &db.f14_med_foms, &db.f_med_ss});
}

void readDepartmentStatistics(Session& session) {
    Database& db = session.db;
    for (Table* table : {&db.lpu_otd_138, &db.lpu_otd_248, &db.lpu_otd_351, &db.lpu_otd_101, &db.lpu_otd_3s,
                         &db.lpu_otd_132, &db.lpu_otd_1p, &db.lpu_otd_2ds, &db.lpu_otd_4sp}) {
        session.storage.reload(*table);
        // Checked right after the reload, since the fields depend on the file just read.
        table->require({"n4", "otd", "kateg"});
    }
    session.ui.show(successBox());
}

void chooseAndLoadAccountingForm(Session& session) {
    if (!pick(session, Pick::AccountingForm)) return;
    // Committed before the load, so that the chosen path is already kept should the load stop on a
    // bad file.
    session.storage.commit();
    loadAccountingForm(session);
}

void loadAccountingForm(Session& session) {
    const QString path = exchange::storedPath(session, "per6");
    if (path.isEmpty()) return;
    // The schema's own list serves both to check the input and to copy from it, so a field added
    // to the schema is at once demanded of the file.
    const FieldList fields = schemas::spr_124_bux().names();
    const Table input = session.readTable(path);
    input.require(fields);

    Table& figures = session.db.spr_124_bux;
    for (const Record& row : input.records()) {
        const QString code = row.trimmed("cd");
        // The other edition takes the rows of all codes.
        if (session.edition == Edition::Organisation && code != session.kod0.trimmed()) continue;
        // Looked up again for each row, so a code repeated in the input finds the record made by
        // its earlier row and the last one wins. Records whose code is not in the input stay as
        // they were.
        const Record known = figures.by({"cd"}).find({code});
        (known ? known : figures.append()).copyFrom(row, fields);
    }
    session.ui.show(successBox());
}

void provideOwnWorkbook(Session& session) {
    const workbooks::WorkbookKind& kind = workbooks::organisationExport;
    const QString region = session.settings.regionCode(), code = session.kod0.trimmed();
    const QString own = kind.path(session, code), blank = kind.path(session, workbooks::templateCode);
    if (fileExists(own)) return;
    // The template is renamed, not copied: afterwards it no longer exists, and a second
    // organisation would need a new one.
    if (fileExists(blank)) return renameFile(blank, own);

    // Reached when neither file exists; the two boxes name the organisation's workbook and then
    // the template, either of which would do.
    session.ui.show({"ВНИМАНИЕ !!! НЕТ ОСНОВНОГО ФАЙЛА(ШАБЛОНА) *EXEL для ф.№14med = " + kind.name(region, code),
                     Icon::Stop, "ВНИМАНИЕ !!НЕОБХОДИМО ВВЕСТИ (или обратиться к АБД)!!!!"});
    session.ui.show({"НЕТ ОСНОВНОГО ФАЙЛА(ШАБЛОНА) *EXEL для ф.№14 = " + kind.name(region, workbooks::templateCode),
                     Icon::Stop, "ВНИМАНИЕ !!! НЕОБХОДИМО ВВЕСТИ (или обратиться к АБД)!!!"});
}

}  // namespace ezu::panels
