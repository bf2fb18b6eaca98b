/*
 * Replaces, totals and extracts the out-of-area figures. The register's totals go into
 * `f14_mtr_00011n`, the regional row is rebuilt from them, and one organisation's rows can then be
 * copied to the extract table that the prints read.
 */
#include "outofarea/figures.h"

#include <QDir>

#include "app/notices.h"
#include "normatives/input_files.h"
#include "outofarea/register_totals.h"
#include "platform/text/failure.h"
#include "summary/regional_statistics.h"

namespace ezu::outofarea {
namespace {

/// The register that the planned-volume build reads too.
QString registerPath(const Session& session) {
    // Trimmed, so a field of blanks counts as no path.
    const QString stored = session.db.prom_f14.first().trimmed("per_5");
    if (stored.isEmpty()) {
        throw Failure("Не задан путь файла REETERR.DBF (поле per_5). Задайте его там же, где пути файлов ST и NR.");
    }
    return session.root.path(stored);
}

bool mayReplaceFigures(Dialogs& ui, const QString& path) {
    return ui.confirm({"ДАННЫЕ ЛПУ ПО ИНОГОРОДНИМ (f14_mtr_00011N) БУДУТ ЗАМЕНЕНЫ ИТОГАМИ РЕЕСТРА:\n" +
                           QDir::toNativeSeparators(path) + "\nПРОДОЛЖИТЬ ?",
                       Icon::Question, "ВНИМАНИЕ !!!!!!"});
}

}  // namespace

void formOrganisationFigures(Session& session) {
    const QString path = registerPath(session);
    // Read before the question and before the old rows are cleared, so a failure here leaves the
    // figures as they were.
    const Table paidCases = normatives::readInput(session, path, registerFields());
    if (!mayReplaceFigures(session.ui, path)) return;

    Table& figures = session.db.f14_mtr_00011n;
    int formed = 0;
    // One unit, so that a failure halfway does not leave the table cleared or half filled. The
    // regional total comes last because it needs the new rows.
    session.storage.atomically([&] {
        figures.clear();
        formed = appendRegisterTotals(session.db, paidCases, figures);
        summary::rebuildOutOfAreaTotal(figures);
    });
    session.ui.show({QString("СФОРМИРОВАНЫ ДАННЫЕ ПО ИНОГОРОДНИМ. КОЛИЧЕСТВО ЛПУ: %1").arg(formed), Icon::Information,
                     "ВНИМАНИЕ !!!!!!"});
}

void totalFigures(Session& session) {
    summary::rebuildOutOfAreaTotal(session.db.f14_mtr_00011n);
}

void extractPickedOrganisation(Session& session) {
    const QString code = padded(session.dogcod_a, 2);
    Table& extract = session.db.f14_mtr_00011n_mo;
    // Cleared even when nothing is found, so the extract never keeps the rows of an earlier
    // choice.
    extract.clear();
    for (const Record& row : session.db.f14_mtr_00011n.by({"lpu_cod"}).findAll({code})) extract.append(row);
    if (!extract.isEmpty()) return reportFormed(session.ui, briefNotice);

    session.ui.show({"(2015)НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ПО ЛПУ(66): " + code, Icon::None,
                     "ВНИМАНИЕ !!!!  СДЕЛАЙТЕ РАСЧЕТ НОРМАТИВОВ(нажм.кл)"});
}

}  // namespace ezu::outofarea
