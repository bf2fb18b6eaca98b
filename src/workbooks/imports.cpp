/*
 * Loads a workbook into the stores under a key made of an organisation code and the period of that
 * kind of workbook. Each import settles path and code first, then builds a ReceivedForm, which
 * reads all figures, and then writes them inside one storage.atomically call. The picked workbook
 * has its own course, with a check of section 1 and a move to the archive. The other three fill a
 * StagedLoad and share run. Closing boxes come after the writes, so a load that fails by an
 * exception reports no success.
 */
#include "workbooks/imports.h"

#include <QDir>
#include <QFileInfo>

#include "app/notices.h"
#include "app/pickers.h"
#include "db/directory.h"
#include "platform/files/files.h"
#include "platform/text/failure.h"
#include "workbooks/care_sheets.h"
#include "workbooks/dialogue.h"
#include "workbooks/received_form.h"
#include "workbooks/workbook_files.h"

namespace ezu::workbooks {
namespace {

/// A load that reports each sheet in a box of its own.
struct StagedLoad {
    QString path;
    SubmissionKey key;
    /// Empty leaves section 1 out.
    SectionCells section;
    /// Of the records that the load adds.
    QString recordName = intermediateName;
    /// Of a directory row that the load adds.
    QString address;
    // Applies to the last stage box; the ones before it keep the default of stageFinished.
    int lastStageTimeout = 2000;
};

void reportStages(Dialogs& ui, const StagedLoad& load) {
    QStringList stages;
    for (const CareSheet& sheet : careSheets()) stages += sheet.dative;
    // Section 1 is reported second, after the hospital. With the five care sheets that makes six
    // boxes, or five when the load leaves section 1 out.
    if (!load.section.empty()) stages.insert(1, "№1 РАЗДЕЛУ");
    // Taken off the list because its box has a timeout of its own.
    const QString last = stages.takeLast();
    for (const QString& stage : stages) ui.show(stageFinished(stage));
    ui.show(stageFinished(last, load.lastStageTimeout));
}

void run(Session& session, const StagedLoad& load) {
    // Reads the whole workbook before the transaction opens, so a file that cannot be read leaves
    // the stores as they were.
    const ReceivedForm form(load.path, load.section);
    // Care figures, section 1 and the submission mark stand or fall together.
    session.storage.atomically([&] {
        form.storeCare(session, load.key, load.recordName);
        if (!load.section.empty()) form.storeSection(session, load.key, load.recordName);
        markSubmitted(session.db, session.ui, load.key, {intermediateName, load.address});
    });
    reportStages(session.ui, load);
    session.ui.show(organisationFinished(intermediateName, storeCode(load.key.code)));
}

/// The real path of the file that the user picks, as it is spelt on the disk; empty after a refusal.
QString pickIncomingWorkbook(Session& session) {
    const auto picked = pick(session, Pick::IncomingWorkbook);
    if (!picked) return {};
    const QString folder = session.dataPath(fundImport.folder);
    const QFileInfo file(session.root.path(*picked));
    // Compares the folders themselves and not their spelling, so another way of writing the same
    // path is accepted.
    if (!isSameFile(file.path(), folder)) {
        session.ui.show({" ВХОДНЫЕ ДАННЫЕ ДОЛЖНЫ РАСПОЛОЖЕНЫ В ПАПКЕ INP_EXEL (у ВАС другая папка !!!):" + *picked,
                         Icon::Stop, "ВНИМАНИЕ !!!!, ПОМЕСТИТЕ ВХОДНЫЕ ДАННЫЕ В НУЖНУЮ ПАПКУ !!!(нажм.кл.)"});
        return {};
    }
    const QString region = session.settings.regionCode();
    const QString code = codeInName(file.fileName());
    // The code is cut out of the name, the expected name is built around it, and the two are
    // compared whole. A name with a readable code but another region or prefix is therefore
    // refused; upper and lower case do not matter.
    if (code.isEmpty() || file.fileName().compare(fundImport.name(region, code), Qt::CaseInsensitive) != 0) {
        // Asterisks stand in for the code, so the box shows the pattern of the name.
        session.ui.show({"НЕТ НЕОБХОДИМОГО *EXEL ФАЙЛА ДАННОЙ КОНСТРУКЦИИ(" + fundImport.name(region, "**").toUpper() +
                             ") ДЛЯ РАБОТЫ !!!!!",
                         Icon::Stop, notProcessedTitle});
        return {};
    }
    announceSource(session.ui, *picked);
    return pathIn(folder, file.fileName());
}

/// Differences in the continuation alone are no error; they only change the title when all else is wrong too.
Box verdictOn(const SectionFaults& faults) {
    // Takes the three counts together. With sums 2, totals 1 and continuation 3 the title speaks
    // of section 2; with 2, 0 and 3 it speaks of section 1; with 0, 0 and 3 it reports no errors.
    const QString text = "ОКОНЧАНИЕ ПРОВЕРКИ на ОШИБКИ РАЗДЕЛА №1: ";
    if (faults.sums > 0 && faults.totals > 0 && faults.continuation > 0) {
        return {text, Icon::Stop, "ВНИМАНИЕ ! ОШИБКА В ОБОСОБЛЕННИКАХ 2 РАЗДЕЛА(нажм.кл.)"};
    }
    if (faults.sums > 0 || faults.totals > 0)
        return {text, Icon::Stop, "ВНИМАНИЕ ! ОШИБКА В ДАННЫХ 1 РАЗДЕЛА(нажм.кл.)"};
    return {text, Icon::Question, "ВНИМАНИЕ ! ОШИБОК НЕТ(нажм.кл.)"};
}

/// Empty after a refusal.
QString codeOfWaitingWorkbook(Session& session) {
    const QString folder = session.dataPath(waitingFolder);
    const QStringList names = listFiles(folder, "f_14med*.xls");
    // None and several are refused alike, because the code must come from one name without doubt.
    if (names.size() != 1) {
        session.ui.show({"ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = : " + countText(names.size()) + " а должен быть 1 ",
                         Icon::Stop, "ВНИМАНИЕ! ОШИБКА-ЗАПРОС НЕ ОБРАБОТАН(нажм.кл.)"});
        return {};
    }
    const QString code = codeInName(names.first());
    if (code.isEmpty()) {
        throw Failure(QString("В имени файла %1 нет кода ЛПУ (22-й и 23-й знаки). Назовите файл по образцу %2.")
                          .arg(QDir::toNativeSeparators(pathIn(folder, names.first())),
                               fixedTemplate.name(session.settings.regionCode(), templateCode)));
    }
    // A workbook named with the template's own code belongs to no organisation, so its load goes
    // to the intermediate record. Any other code is used as it stands.
    return code.compare(templateCode, Qt::CaseInsensitive) == 0 ? intermediateCode : code;
}

}  // namespace

void importPickedWorkbook(Session& session) {
    const QString path = pickIncomingWorkbook(session);
    if (path.isEmpty()) return;
    // Built before the transaction, as in run, so that a reading failure changes no store.
    const ReceivedForm form(path, sectionCells());
    const SubmissionKey key{codeInName(QFileInfo(path).fileName()), fundImport.period};
    const Record known = findOrganisation(session.db, key.code);
    // The load goes on for a code that the directory lacks, under a substitute name.
    const QString name = known ? known.text("lpu_name") : unknownName;

    session.storage.atomically([&] {
        markSubmitted(session.db, session.ui, key, {name});
        showLoading(session, "22017");
        adoptWorkbookSettings(session);
        form.storeCare(session, key, name);
        form.storeSection(session, key, {});
    });
    // Reads section 1 back from the store, so it has to follow the transaction. The verdict only
    // informs: whatever it says, the figures stay loaded and the file is still archived.
    session.ui.show(verdictOn(checkSection(session.db, findSubmission(session.db.s_0_0, key))));
    session.ui.show(organisationFinished(name, storeCode(key.code)));
    // The copy is made before the original is removed; an exception while archiving leaves the
    // picked file in its folder. The figures are stored by then, so neither step can undo the
    // load.
    archiveWorkbook(session, path);
    removeFile(path);
}

void importOwnForm(Session& session) {
    const QString& code = session.kod0;
    const QString path = organisationImport.path(session, code);
    if (!fileExists(path)) {
        return session.ui.show(missingTemplate("14OMS", organisationImport.name(session.settings.regionCode(), code)));
    }
    showLoading(session, "12019");
    adoptWorkbookSettings(session);
    // The session supplies the name for new records and the address for a new directory row. The
    // last stage box closes after 1000 instead of 2000.
    run(session, {.path = path,
                  .key = {code, organisationImport.period},
                  .section = sectionCells(),
                  .recordName = session.naim0,
                  .address = session.adr0,
                  .lastStageTimeout = 1000});
}

void importFixedTemplate(Session& session) {
    const QString code = codeOfWaitingWorkbook(session);
    if (code.isEmpty()) return;
    showLoading(session, "12014");
    adoptWorkbookSettings(session);
    // The waiting workbook gives the code, the fixed template the path and figures. Section 1 is
    // read from the older cell layout; name and address keep the defaults of StagedLoad.
    run(session, {fixedTemplate.path(session, templateCode), {code, fixedTemplate.period}, olderSectionCells()});
}

void importFixedTemplateCareSheets(Session& session) {
    adoptWorkbookSettings(session);
    if (!confirmFixedTemplate(session)) return;
    // No section cells are given, so run skips storing section 1 and its stage box; section 1
    // records already stored stay unchanged.
    run(session, {fixedTemplate.path(session, templateCode), {intermediateCode, fixedTemplate.period}});
}

}  // namespace ezu::workbooks
