/*
 * Writes table rows to worksheets in the folder `out`: the two appeal extracts share one period
 * filter over different tables, and the normative extract copies `nr_00` whole.
 */
#include "statistics/extracts.h"

#include "app/notices.h"
#include "db/submissions.h"
#include "platform/files/files.h"
#include "platform/xls/excel5.h"

namespace ezu::statistics {
namespace {

QString worksheetPath(const Session& session, const QString& fileName) {
    makeFolder(session.dataPath("out"));
    return session.dataPath("out/" + fileName);
}

// The session's year, quarter and month are compared as prefixes, so a shorter or empty one takes
// in more rows: an empty month gives the whole quarter.
void extractPeriod(Session& session, const Table& store, const FieldList& columns, const QString& name) {
    const Records rows = filtered(inKeyOrder(store), [&](const Record& row) {
        const Period stored = Period::of(row);
        return stored.year.startsWith(session.god0) && stored.quarter.startsWith(session.kvart0) &&
               stored.month.startsWith(session.mes0);
    });
    writeWorksheet(worksheetPath(session, name + ".xls"), rows, columns);
    reportExtracted(session.ui, name);
}

}  // namespace

void extractAppeals(Session& session) {
    extractPeriod(session, session.db.med14_s, {"lpu_name", "lpu_cod", "kol_obr_1", "staz_5", "ds_by_27"}, "OTH_OBR");
}

void extractArchivedAppeals(Session& session) {
    extractPeriod(session, session.db.med14_s_arx, {"lpu_name", "lpu_cod", "kol_obr_1"}, "OTH_OBR_ARX");
}

Action extractNormatives(const QString& fileName) {
    return [fileName](Session& session) {
        // The table is opened when the action runs, so the worksheet holds what `nr_00` contains
        // at that moment.
        writeWorksheet(worksheetPath(session, fileName), session.storage.open(session.dataPath("stat/nr_00.dbf")));
        session.ui.show(
            {R"(СФОРМИРОВАНА ЗАПИСЬ В ПАПКЕ c:\ezu\bd_f14\out\)" + fileName, Icon::Question, "ВНИМАНИЕ !!"});
    };
}

}  // namespace ezu::statistics
