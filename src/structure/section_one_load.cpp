/*
 * Finds the waiting workbooks by their name pattern and loads them one after another into `r_0_0`
 * and `r_0_0a`. For each, the code is taken from the listed name, the path is built from that
 * code, both grids are read, everything is stored in one transaction, and only then is the
 * workbook archived. A `Failure` ends the work on its own workbook and the loop goes on.
 */
#include "structure/section_one_load.h"

#include <QFileInfo>

#include "db/directory.h"
#include "db/submissions.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"
#include "workbooks/dialogue.h"
#include "workbooks/section_one.h"

namespace ezu::structure {
namespace {

using namespace workbooks;

/// Only the code counts in a listed name: whatever follows it, the workbook meant is the one named by the code alone.
QString workbookOf(const Session& session, const QString& code) {
    if (code.isEmpty()) throw Failure("В его имени нет кода организации. Переименуйте файл.");
    const QString path = sectionWorkbook.path(session, code);
    // The figures come from this path but are stored under `code`, so the file must exist and its
    // name must give back the same code.
    if (!fileExists(path) || codeInName(QFileInfo(path).fileName()) != code) {
        throw Failure(QString("Нет файла %1. Оставьте в имени после кода организации только расширение.")
                          .arg(sectionWorkbook.name(session.settings.regionCode(), code)));
    }
    return path;
}

void storeGrid(Table& workCopy, const SubmissionKey& key, const Figures& figures, QDate today) {
    const auto [record, isNew] = findOrAddSubmission(workCopy, key);
    // Loading a workbook again replaces the figures but keeps the date of the record already
    // there.
    if (isNew) record.set("data_ras", today);
    store(figures, record);
}

void load(Session& session, const QString& path, const QString& code) {
    // Reading comes before the transaction, so an unreadable workbook fails before the database is
    // touched.
    const BothGrids<Figures> figures = readSection(Workbook(path), wholeSectionCells());
    const SubmissionKey key{code, sectionWorkbook.period};
    // The submission mark, the adopted settings and both grids belong together: a failure in any
    // step must not leave one grid new and the other old.
    session.storage.atomically([&] {
        markSubmitted(session.db, session.ui, key, {unknownName});
        session.ui.msg("Проводится загрузка F_14med_MO_22015_" + session.settings.regionCode() + "00" + code +
                       "XX.XLS в БД !!!!");
        adoptWorkbookSettings(session);
        storeGrid(session.db.r_0_0, key, figures.first, session.clock.today());
        storeGrid(session.db.r_0_0a, key, figures.second, session.clock.today());
    });
}

/// False, after an error box, when nothing was loaded.
bool loadListed(Session& session, const QString& name) {
    constexpr int timeout = 1000;
    const QString code = codeInName(name);
    session.ui.msg("Проводится загрузка файла файла в БД :  " + name);
    QString path;
    try {
        path = workbookOf(session, code);
        load(session, path, code);
    } catch (const Failure& failure) {
        // Only `Failure` is caught; any other exception leaves the loop and ends the whole run.
        session.ui.showFailure(QString("Файл %1 не загружен. %2").arg(name, failure.text()));
        return false;
    }
    const QString organisation = findOrganisation(session.db, code).text("lpu_name");
    session.ui.show(organisationFinished(organisation, storeCode(code), timeout));
    // Reached only after a successful load, so a workbook that failed is not archived and can be
    // loaded once corrected.
    archiveWorkbook(session, path);
    return true;
}

}  // namespace

void loadSectionWorkbooks(Session& session) {
    constexpr int timeout = 2000;
    const QStringList names =
        listFiles(session.dataPath(sectionWorkbook.folder), sectionWorkbook.name(session.settings.regionCode(), "*"));
    // Counts every name that fits the pattern, including a template that the loop then skips.
    const QString count = "ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = : " + countText(names.size());
    if (names.isEmpty()) {
        return session.ui.show(
            {count + " а должен быть хотя бы 1 ", Icon::Stop, "ВНИМАНИЕ! ОШИБКА-ЗАПРОС НЕ ОБРАБОТАН(нажм.кл.)"});
    }
    session.ui.show({count, Icon::Question, "ВНИМАНИЕ! !!!!!(нажм.кл.)"});

    bool loadedAll = true;
    for (const QString& name : names) {
        // The flag is deliberately not tested before the call, so loading continues after a
        // failure: if the second of three workbooks fails, the third is still loaded and just the
        // closing box is withheld. The template is passed over and does not count as a failure.
        if (codeInName(name) != templateCode && !loadListed(session, name)) loadedAll = false;
    }
    if (!loadedAll) return;
    session.ui.show({"ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ С EXEL ПО ЛПУ: ", Icon::Question,
                     "ВНИМАНИЕ ! ЗАПРОС ОБРАБОТАН УСПЕШНО !!!!! ", timeout});
}

}  // namespace ezu::structure
