#include "app/start_up.h"

#include <QDir>

#include "app/accounts.h"
#include "app/catalogue.h"
#include "app/required_files.h"
#include "app/staff_log.h"
#include "db/form14_fields.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "db/submissions.h"
#include "platform/files/files.h"

namespace ezu {
namespace {

bool hasRequiredFiles(Session& session) {
    const std::optional<Box> missing = firstMissingFile(session);
    if (!missing) return true;
    session.ui.show(*missing);
    session.ui.show({"ВВЕДИТЕ ОСНОВНЫЕ ФАЙЛЫ В БД И ПОВТОРИТЕ ЗАПУСК МОДУЛЯ", Icon::Stop,
                     session.edition == Edition::Fund ? "ВНИМАНИЕ !!!!" : "ВНИМАНИЕ !!!"});
    return false;
}

/// Organisations get the directory from the fund; one with fewer columns is from an earlier version.
bool hasCurrentDirectory(Session& session) {
    constexpr size_t currentColumns = 64;
    const size_t columns = session.db.f14_lpu.schema().fields().size();
    if (session.edition == Edition::Fund || columns >= currentColumns) return true;
    session.ui.show({"КОЛ_ВО СТРОК В ТАБЛИЦЕ med1 < 64: " + countText(columns), Icon::Stop,
                     "ВНИМАНИЕ ! НЕОБХОДИМО ЗАГРУЗИТЬ ПОСЛЕДНЮЮ ВЕРСИЮ ФАЙЛА !", 3000});
    return false;
}

bool openCatalogue(Session& session) {
    for (const CatalogueEntry& entry : catalogue(session.edition)) {
        Table& table = session.db.*entry.table;
        table = session.storage.open(session.dataPath(entry.path()));
        if (entry.table == &Database::f14_lpu && !hasCurrentDirectory(session)) return false;
        if (*entry.progress) session.ui.msg(QString("Индексация файла ") + entry.progress);
        table.require(fieldsNamed(entry.keyFields));
        if (entry.atStart == CatalogueEntry::Emptied) table.clear();
    }
    return true;
}

/// One table for each kind of care, with both column groups of one fixed archived report of the fund side by side.
void recreateComparisonTables(Session& session) {
    const SubmissionKey fixedReport{session.settings.fundCode(), {"2019", "1 ", "6 "}};
    const Record allCare = findSubmission(session.db.med14_s_arx, fixedReport);
    const Record basicProgramme = findSubmission(session.db.med14_s_arx5, fixedReport);
    for (const int kind : {1, 2, 3, 4}) {
        Table table =
            session.storage.create(session.dataPath(QString("f14_med_000%1.dbf").arg(kind)), schemas::comparison(kind));
        if (!allCare) continue;
        const Record row =
            addRow(table, {{"kod", "WW"}, {"god", session.god0}, {"kvart", session.kvart0}, {"mes", session.mes0}});
        for (const FieldName line : form14::comparedLines(kind)) {
            row.set(line, allCare.number(line));
            row.set(form14::basicProgrammeColumn(line), basicProgramme.number(line));
        }
    }
}

/// Another installation's write that a kill left in a folder they share, or an earlier version's under the machine's
/// former name, would otherwise stay for ever without a word: the program cannot tell it from a write under way.
void sayOthersUnfinishedWrites(const Session& session) {
    for (const QString& left : session.storage.othersUnfinishedWrites()) {
        writeToLog(session, "Файл " + QDir::toNativeSeparators(left) +
                                " оставлен незаконченной записью другой установки или прежней версии программы. Если "
                                "он не исчезнет после запуска той установки, удалите его, когда с этой папкой не "
                                "работает ни одна программа.");
    }
}

void sayPlantedFiles(const Session& session) {
    for (const QString& planted : session.storage.plantedFiles()) writeToLog(session, planted);
}

}  // namespace

bool startUp(Session& session) {
    bool ready = false;
    const bool completed = session.desktop.run([&] {
        // First of all: a commit that was cut short may have left a table aside under another name.
        if (QDir(session.dataPath()).exists()) {
            // Its lock, as its log, is read by nobody who may not read who signs in.
            session.storage.acquire(session.dataPath(), {session.dataPath(accountsFile)});
            // The database is ours, and so are the root's own files, such as the settings.
            removeCutShortWritesHere(session.root.folder());
            sayPlantedFiles(session);
            sayOthersUnfinishedWrites(session);
        }
        // Something else in the settings' place stops the start here, named, rather than leave them all unset.
        session.settings.has(Settings::regionCodeKey);
        ready = hasRequiredFiles(session) && openCatalogue(session);
        if (ready && session.edition == Edition::Fund) recreateComparisonTables(session);
    });
    return completed && ready;
}

}  // namespace ezu
