// The buttons of the fund's control panel. Captions repeat, so a button is known by its name.
#include "browser/windows/lists.h"
#include "checks/windows/error_list_form.h"
#include "discrepancies/comparison.h"
#include "discrepancies/department_totals.h"
#include "discrepancies/normative_totals.h"
#include "discrepancies/prints.h"
#include "exchange/exchange.h"
#include "form62/prints.h"
#include "form62/windows/section_views.h"
#include "form62/windows/selection_forms.h"
#include "merge/group.h"
#include "merge/merges.h"
#include "merge/undo.h"
#include "normatives/money_control.h"
#include "normatives/money_flows.h"
#include "normatives/windows/load_form.h"
#include "normatives/windows/payment_prompts.h"
#include "outofarea/bed_days.h"
#include "outofarea/figures.h"
#include "outofarea/prints.h"
#include "panels/analyses.h"
#include "panels/maintenance.h"
#include "panels/store_sums.h"
#include "panels/windows/buttons.h"
#include "panels/windows/panel_actions.h"
#include "protocols/protocols.h"
#include "statistics/extracts.h"
#include "statistics/statements.h"
#include "structure/section_one_checks.h"
#include "structure/section_one_load.h"
#include "structure/windows/structure_lists.h"
#include "summary/four_section_summaries.h"
#include "summary/windows/calculations.h"
#include "workbooks/exports.h"
#include "workbooks/imports.h"

namespace ezu::panels {
namespace {

ButtonAction preliminaryOnly(const QString& text) {
    // The title is the same for every button closed this way and the caller gives the text alone.
    // No timeout is passed, so the default of 0 applies.
    return closed(text, "ВНИМАНИЕ !!!!! ИСПОЛЬЗУЕТСЯ ТОЛЬКО НА ПРЕДВАРИТЕЛЬНОМ ЭТАПЕ !");
}

// clang-format off
ButtonPage mainRoad(const Settings& settings) {
    // This group, merging, submissions and calculation are returned as the page's steps, so
    // buttonPage numbers them 1 to 4 in that order. The conditions differ by button: a period in
    // 2014 is late enough for Command10, which starts at 2013, but not for Command72, which starts
    // at 2015 and asks for the access code first.
    const ButtonGroup volumes{"Нормативы и оплаты", 1, {
        {"Commandgroup1.Command4", "ЗАГР. СТАТИСТИКИ", normatives::loadRegionVolumes},

        {"Command24", "КОНТРОЛЬ", normatives::controlMoney, tips::control},
        {"Command18", "ИЗМ.ОПЛАТ", normatives::openPaymentRecomputation, tips::payments},
        {"Command22", "Пер.$ потоков 1", normatives::showMoneyFlowsBySource},
        {"Command23", "Пер.$ потоков 2", normatives::showMoneyFlowsByKind},

        {"Command72", "ЗАГР. LPU_OTD", guarded(AccessCode::FundLoad, 2015, readDepartmentStatistics)},
        {"Command10", "ЗАГР. ф.14-БУХ ", withPeriod(2013, chooseAndLoadAccountingForm)},
        {"Command21", "ЗАГРУЗКА СМО", closed("Данная клавиша закрыта с 11.07.2011 г.", "ВНИМАНИЕ !!!!")},
    }};
    // The captions of Command25 and Command74 take a name from the settings while the page is
    // built, so a changed setting shows up only when the page is built again. Command26 is one
    // undo for the whole group and is not told which of the six merges above it was run.
    const ButtonGroup merging{"Объединение МО", 1, {
        {"Command25", "Обьед. " + merge::displayName(settings, "l1"), merge::mergeMedicalUnit, tips::merge},
        {"Command67", "Обьед. Стомат.", merge::mergeDentalClinics, tips::merge},
        {"Command74", "Обьед. " + merge::displayName(settings, "22"), merge::mergeCityGroups, tips::merge},
        {"Command111", "Обьед. Б№1(11=33+37) ", merge::mergeFirstCityHospital, tips::merge},
        {"Command114", "Обьед. КАРД(03=03+14) ", merge::mergeCardiologyRowByRow, tips::merge},
        {"Command115", "Обьед. КАРДИО", merge::mergeCardiology, tips::merge},
        {"Command26", "ВЕРНУТЬ ОБЬЕДИНЕНИЕ", merge::undoMerges, tips::merge},
        {"Command28", "ОШИБКИ ПРОСМОТР", checks::openErrorList, tips::merge},
    }};
    // Command5 only previews the store, whereas Command20 and Command8 also write sums into store
    // records, so a click on them changes data. Both loading buttons require a period from 2015
    // on.
    const ButtonGroup submissions{" Работа с ЛПУ по приему данных", 1, {
        {"Command7", "ЗАГРУЗКА  ЛПУ", withPeriod(2015, exchange::chooseAndLoadPackage)},

        {"Command81", "ПРИЕМ с EXEL ф.№14-ОМС", withPeriod(2015, workbooks::importPickedWorkbook),
         tips::workbookImport},

        {"Command3", " СПИСОК ЛПУ", browser::openOrganisationList},
        {"Command2", "ПРОСМ. 2", browser::openStoreList},

        {"Commandgroup1.Command5", "ПРОСМОТР 1", browseStore},
        {"Command5", "Форма а-01", previewStore},
        {"Command20", "Форма а-02", sumVisits},
        {"Command8", "Информация по 5 ст.", extractCosts},
    }, "Label9"};
    // Command16 and Command17 run the same functions as on the earlier panel, so a change to those
    // reaches both panels. The calculation and the view of the own record are bound to different
    // functions there. Keep the name Commandgroup1.Command1: panelButton compares it to set the
    // caption in bold.
    const ButtonGroup calculation{" Форма № 14", 1, {
        {"Commandgroup1.Command1", "РАСЧЕТ", summary::calculateAndReviewRegion},

        {"Commandgroup1.Command6", "ПРОСМОТР", viewOwnRecord},
        {"Command73", "ПЛАНОВЫЕ ЦИФРЫ РАСЧЕТА", previewPlannedFigures},

        {"Command49", " ФОРМ. МО ЧАСТНОЙ ФОРМЫ", summary::reviewPrivateOrganisations},
        {"Command66", " СЕЛО", summary::reviewRuralOrganisations},
        {"Command16", "ф.14-МПС", summary::reviewRailwayHospitals},
        {"Command17", "ф.14-ФУМБЭП", summary::reviewFederalUnit},
    }, "Label15"};
    // Command4 and Command71 have captions that differ only in letter case, but Command71 just
    // shows a message. At two to a row they stand side by side in the second row.
    const ButtonGroup earlierCalculations{"Прежние расчеты", 2, {
        {"Command63", "РАСЧЕТ", summary::totalPaymentsAsIn2011, tips::statistics},
        {"Command41", "РАСЧЕТ СТАРЫЙ", summary::reviewEarlierCalculation},
        {"Command4", "РАСЧЕТ №2", summary::reviewAllOrganisations},
        {"Command71", "Расчет №2", closed("Временно закрыто !!!!", "ВНИМАНИЕ !!!!!")},
    }};
    // Blank lines in the list do not break a row: Command39, Command40 and Command9 fill the
    // first, the other two start the second. Restoring the database is closed here, while the
    // earlier panel runs it under the same name.
    const ButtonGroup archive{"Архив", 3, {
        {"Command39", "в АРХИВ", exchange::moveToArchive},
        {"Command40", "из АРХИВА", exchange::returnFromArchive},

        {"Command9", "ПРОСМ.АРХ.", browser::openArchiveList},

        {"Command27", "Перевод  в 123", exchange::copyStoreFor123},
        {"Commandgroup1.Command3", "ВОССТАНОВЛ. БД", closed("Закрыто Временно", "ВНИМАНИЕ !!!!!!")},
    }};
    // Side by side, so that the page leaves the panel room for the list of organisations at 1024 by 768 pixels.
    return {"Форма № 14", {{archive, earlierCalculations}}, {volumes, merging, submissions, calculation}};
}

ButtonPage structureAndForm62() {
    // Command33 and Command32 have the same caption; the first opens the list and the second only
    // shows a message. The last four buttons are all closed in this way.
    const ButtonGroup structures{"Структура ЛПУ", 1, {
        {"Command33", "СТРУКТУРА ЛПУ", structure::openStructureList},
        {"Command34", "СТРУКТУРА БУХ-ЛПУ", structure::openAccountingList},
        {"Command32", "СТРУКТУРА ЛПУ", preliminaryOnly("ВРЕМЕННО ЗАКРЫТО !!!")},
        {"Command30", "ЗАГРУЗКА СТРУКТУРЫ ЛПУ  ", preliminaryOnly("ВРЕМЕННО ЗАКРЫТО !!!")},
        {"Command31", "ВЫГРУЗКА СПРАВОЧНИКА в ЛПУ ", preliminaryOnly("ЗАКРЫТО !!!")},
        {"Command53", "Кустовое совещание", preliminaryOnly("ЗАКРЫТО !!!")},
    }};
    // Command109 is the one bound to a load. Command108 and Command112 are captioned as loads but
    // call checks, one of the sums and one against a reference. These three need a period from
    // 2015 on, and the two previews run without that condition.
    const ButtonGroup section1{"Раздел 1 формы № 14", 1, {
        {"Command109", "ЗАГР. с EXEL  1 разд.", withPeriod(2015, structure::loadSectionWorkbooks), tips::workbookImport},
        {"Command108", "ЗАГР. 1 разд.", withPeriod(2015, structure::checkSectionSums), tips::workbookImport},
        {"Command110", "Печать  1 разд", structure::previewSectionByCode},
        {"Command112", "ЗАГР. №1 разд.", withPeriod(2015, structure::checkSectionAgainstReference),
         tips::workbookImport},
        {"Command113", "Печать  №1 разд", structure::previewSectionByPosition},
    }};
    // No steps are given, so the page consists of this one row of three groups.
    return {"Структура и форма № 62", {{structures, section1, form62Buttons()}}};
}

// Some entries are functions that receive the session at the click, such as showNormatives.
// Others, such as statement(...), are called while the page is built and return the action, so
// their arguments are fixed from then on.
ButtonPage protocolsAndStatistics() {
    using namespace ezu::protocols;
    using namespace ezu::statistics;
    // Command1 and Command6 stand on both panels, but Command1 runs showNormatives here and
    // olderNormatives there. The older normatives are under Command64 on this panel.
    const ButtonGroup protocols{"Протоколы нормативов", 1, {
        {"Command1", "Протокол  норм", showNormatives},
        {"Command65", "Протокол  откл.", showDeviations},
        {"Command29", "Принято нормат.", acceptedProtocol(Panel::Current)},
        {"Command64", "Протокол  норм старый", olderNormatives(Panel::Current)},
        {"Command6", "Протокол откл. старый", olderDeviations(Panel::Current)},
    }};
    // Two to a row puts each detail on the left and its totals on the right, so new entries belong
    // here in pairs. Command50 has no totals and comes last, where it shifts nothing.
    const ButtonGroup statistics{"Статистика выбранной МО", 2, {
        {"Command48", "Вып. нормат. 2013", statement(normativeByType), tips::statistics},
        {"Command54", "Итоги", statement(normativeByTypeTotals), tips::statistics},
        {"Command51", "Принятые обьемы", statement(laterAcceptedDetail), tips::statistics},
        {"Command52", "Итоги", statement(laterAcceptedTotals), tips::statistics},
        {"Command55", "Оплаченные обьемы", statement(laterPaidDetail), tips::statistics},
        {"Command56", "Итоги", statement(laterPaidTotals), tips::statistics},
        {"Command50", "Выполн. нормативы Кор.", statement(normativeCorrection), tips::statistics},
    }};
    // Laid out in the same pairs. Command35 is bound to the same normativeCorrection statement as
    // Command50 in the group before, so a change to that statement shows under both buttons.
    const ButtonGroup statistics2012{"Статистика выбранной МО, 2012", 2, {
        {"Command42", "Вып. нормат.2012", statement(normativeDetail), tips::statistics},
        {"Command43", "Итоги", statement(normativeTotals), tips::statistics},
        {"Command44", "Принятые обьемы", statement(acceptedDetail), tips::statistics},
        {"Command45", "Итоги", statement(acceptedTotals), tips::statistics},
        {"Command46", "Оплаченные обьемы", statement(paidDetail), tips::statistics},
        {"Command47", "Итоги", statement(paidTotals), tips::statistics},
        {"Command35", "Выполн. нормативы Кор.", statement(normativeCorrection), tips::statistics},
    }};
    // Five buttons at five to a row make a single line, and a sixth would start another. Command36
    // only shows its message.
    const ButtonGroup allOrganisations{"Статистика всех МО", 5, {
        {"Command57", "$ЛПУ", showRegionalNormatives, tips::statistics},
        {"Command62", "Оплач.обьемы  $ ЛПУ", showRegionalPaid, tips::statistics},
        {"Command36", "Стат. ЛПУ ST", preliminaryOnly("ЗАКРЫТО !!!"), tips::statistics},
        {"Command37", "Кол-во обращений МО", extractAppeals, tips::statistics},
        {"Command38", "Кол-во обращ. АРХ МО", extractArchivedAppeals, tips::statistics},
    }};
    // The captions look alike, so each button stands under a title that says what it writes.
    const auto extract = [](const char* name, const char* caption, const QString& file) {
        // The file name goes both into the title and into the action, so the two cannot drift
        // apart.
        return ButtonGroup{"Нормативы в " + file, 1, {{name, caption, extractNormatives(file), tips::statistics}}};
    };
    // Each button gets a group of its own, because the title that names its file belongs to the
    // group and not to the button.
    const std::vector<ButtonGroup> extracts{
        extract("Command58", "*.xls", "normativ_00.xls"),
        extract("Command59", "*xls", "normativ_01.xls"),
        extract("Command60", "*.xls", "pr_obem_00.xls"),
        extract("Command61", "*.xls", "opl_obem_00.xls"),
    };
    // The third row is the extracts list itself, without braces of its own, so a group added to
    // that list appears on the page with no change here.
    return {"Протоколы и статистика", {{protocols, statistics, statistics2012}, {allOrganisations}, extracts}};
}

ButtonPage outOfAreaAndDiscrepancies() {
    using namespace ezu::discrepancies;
    // The pairs rest on even places: forming on the left, its print on the right. A single button
    // put in the middle would push every later print into the wrong column, which is why Command84
    // has to stay last. Command85 is closed and its message points to another button, but
    // Command86 beside it still previews.
    const ButtonGroup outOfArea{"Иногородние и койко-дни", 2, {
        {"Command99", "ЛПУ Иног.IG2015", outofarea::formOrganisationFigures},
        {"Command100", "Печать иног.IG2015", outofarea::previewOrganisations},

        {"Command101", "ИТОГ", outofarea::totalFigures},
        {"Command98", "Печать иног. для 14Ф", outofarea::previewRegion},

        {"Command106", "Фор-е  REETER по МО", outofarea::extractPickedOrganisation},
        {"Command107", "Печать  REETER в МО", outofarea::previewExtract},

        {"Command85", "Фор-е иногор-х",
         closed("ВОСПОЛЬЗУЙТЕСЬ кл. ФОРМИРОВАНИЕ ИТОГОВЫХ ЦИФР ", "ВНИМАНИЕ !!!!  кл. ЗАКРЫТА !!!!")},
        {"Command86", "Печать иногор-х", previewOutOfAreaFigures},

        {"Command104", "Фор-е иногор-х(ST)", closed("ЗАКРЫТО !!!!", "ВНИМАНИЕ !!!")},
        {"Command105", "Фор-е  итоговых цифр(ST)", closed("ЗАКРЫТО !!!!", "ВНИМАНИЕ !!!")},

        {"Command84", "Фор-е Койко\\дней", outofarea::formBedDays},
    }};
    // Also in pairs, with the odd Command91 at the end. Command92 and Command94 both run
    // collectDiscrepancies, so they do the same work under two captions. Command90 and Command91
    // share a caption, but the first previews the normatives in brief and the second in full.
    const ButtonGroup discrepancies{"Нормативы МО и рассогласования", 2, {
        {"Command87", "Фор-е  итоговых цифр", totalNormatives},
        {"Command88", "Печать итоговых цифр", previewRegionalNormatives},

        {"Command89", "Фор-е  норматива по МО", formOrganisationNormatives},
        {"Command90", "Печать норматива МО", previewNormativesInBrief},

        {"Command102", "Фор-е  LPU_OTD9 по МО", totalDepartments},
        {"Command103", "Печать LPU_OTD9 в МО", previewDepartmentTotals},

        {"Command92", "Фор-е рассогласований", collectDiscrepancies},
        {"Command93", "Печать рассогласований", previewDiscrepancies},

        {"Command94", "Фор-е рассогл.№2", collectDiscrepancies},
        {"Command95", "Фор-е рассогл.№3", listDiscrepancies},

        {"Command96", "Печать норм. поликлиника", previewPolyclinicNormatives},
        {"Command97", "Печать норм. стац.\\скор.", previewHospitalNormatives},
        {"Command91", "Печать норматива МО", previewNormativesInFull},
    }};
    // None of these asks for a period or a code before it runs; each is bound straight to its
    // preview.
    const ButtonGroup analyses{"Анализ межтерриториальных расчетов", 3, {
        {"Command68", "АНАЛИЗ РАССОГЛ. СТ\\МТР", previewOutOfAreaDifferences},
        {"Command69", "АНАЛИЗ ВСЕГО СТ\\МТР", previewOutOfAreaComparison},
        {"Command70", "АНАЛИЗ NR*  на МТР", previewOutOfAreaVolumes},
    }};
    // The analyses go into a second row, below the two wide groups.
    return {"Иногородние и рассогласования", {{outOfArea, discrepancies}, {analyses}}};
}

ButtonPage workbookPage() {
    using namespace workbooks;
    using enum AccessCode;
    // Command82 shows the warning and asks for the SecondWorkbook code, then checks the period.
    // Command83 checks only the period and calls the signed variant of the export.
    const ButtonGroup chosen{"Книга выбранной МО", 1, {
        {"Command82", "ПЕРЕДАЧА в EXEL 14-ОМС", guarded(SecondWorkbook, 2015, exportPickedOrganisation),
         tips::workbookExport},
        {"Command83", "ВЫГРУЗКА в EXEL 14-ОМС", withPeriod(2015, exportPickedOrganisationSigned), tips::workbookExport},
    }};
    // The buttons captioned for form No. 62 move form No. 14 too.
    const ButtonGroup fixedTemplate{"Прежний шаблон (по паролю входа)", 2, {
        {"Command75", "ПРИЕМ с EXEL ф.№14-ОМС", guarded(WorkbookLoad, 2014, importFixedTemplate), tips::workbookImport},
        {"Command76", "ПЕРЕДАЧА в EXEL 14-ОМС", guarded(WorkbookLoad, 2014, exportToFixedTemplate),
         tips::workbookExport},
        {"Command77", "ПРИЕМ с EXEL(ст)", guarded(SecondWorkbook, 2014, importFixedTemplateCareSheets),
         tips::statistics},
        {"Command78", "ПЕРЕДАЧА в EXEL(ст)", guarded(WorkbookLoad, 2014, exportHospitalToFixedTemplate),
         tips::statistics},
        {"Command80", "ПРИЕМ с EXEL ф.№62-ОМС", guarded(WorkbookLoad, 2015, importFixedTemplate),
         "Загрузка информации по F62-OMS c EXEL файла"},
        {"Command79", "ПЕРЕДАЧА в EXEL ф.62-ОМС", guarded(WorkbookLoad, 2014, exportToFixedTemplate),
         "Загрузка в EXEL ф.№62-ОМС"},
    }};
    // In the template group imports stand on the left and exports on the right. Command75 and
    // Command80 run the same import but start at 2014 and 2015, so a 2014 period is accepted by
    // the first alone. Command76 and Command79 are alike in code, year and function. Command77 is
    // the one button of that group with the SecondWorkbook code.
    return {"Книги EXEL", {{chosen, fixedTemplate}}};
}
// clang-format on

}  // namespace

// Stands outside the unnamed namespace because earlierFundButtons calls it too. Its names,
// Command11 to Command15 and Command19, are therefore taken on both panels, and a new button on
// either must not reuse them.
ButtonGroup form62Buttons() {
    // clang-format off
    return {" Форма № 62", 1, {
        {"Command15", "РАСЧЕТ №62", form62::openSelection},
        {"Command11", "Форма №62-1", form62::viewOrganisations},
        {"Command12", "Форма №62-2", form62::viewCare},
        {"Command13", "Форма №62-7", form62::viewExpenses},
        {"Command14", "Печать  №62", form62::previewForm},
        {"Command19", "Анализ  №62", form62::previewListing},
    }, "Label13"};
    // clang-format on
}

std::vector<ButtonPage> fundButtons(const Settings& settings) {
    // The order here is the order of the tabs. Only the first page needs the settings, for the
    // captions of its merges.
    return {mainRoad(settings), structureAndForm62(), protocolsAndStatistics(), outOfAreaAndDiscrepancies(),
            workbookPage()};
}

}  // namespace ezu::panels
