// The buttons of a medical organisation's panel, which shows no tooltips.
#include "browser/full_print.h"
#include "exchange/exchange.h"
#include "merge/merges.h"
#include "panels/maintenance.h"
#include "panels/windows/buttons.h"
#include "panels/windows/panel_actions.h"
#include "workbooks/exports.h"
#include "workbooks/imports.h"

namespace ezu::panels {
namespace {

// Keeps the third argument of `closed` the same for the closed buttons of this panel; a caller
// varies only the text and, where needed, the title.
ButtonAction closedBriefly(const QString& text, const QString& title = "ВНИМАНИЕ !!!") {
    return closed(text, title, 2000);
}

}  // namespace

// clang-format off
std::vector<ButtonPage> organisationButtons() {
    // Three buttons share this tip. `OrganisationPanel` turns tooltips off, so a change of wording
    // here does not show on that panel.
    const QString diskTip = "Копирование данных на диск(вначале сделайте установку*";
    const QString form62Tip = "Выгрузка информации по ф.62 разд.8,9 в EXEL";
    // One action for both Form 62 export buttons, `Command3` and `Command5`, so their messages
    // cannot drift apart.
    const ButtonAction form62Export =
        closedBriefly("ЗАКРЫТО !! ИСПОЛЬЗУЕТСЯ ТОЛЬКО ДЛЯ ГОДОВОГО РАСЧЕТА 62 ФОРМЫ !!!(2015 год)");

    // `fillInForm` is passed bare because it calls `setUpPeriod` itself. The workbook's two
    // directions carry separate years, 2017 for the export and 2015 for the import, so changing
    // one leaves the other as it is.
    const ButtonGroup form14{"Форма № 14", 1, {
        {"Commandgroup1.Command1", "РАСЧЕТ", fillInForm},
        {"Command2", "ПЕЧАТЬ ф. №14-Ф", browser::previewWorkTables, diskTip},

        {"Command76", "ПЕРЕДАЧА в EXEL 14-ОМС", withPeriod(2017, workbooks::exportOwnForm), tips::workbookExport},
        {"Command75", "ПРИЕМ с EXEL ф.№14-ОМС", guarded(AccessCode::OrganisationLoad, 2015, workbooks::importOwnForm),
         tips::workbookImport},
    }};
    // Both loads name their own year, 2010 and 2013. Merging and restoring get no such wrapper, so
    // any check of the period they need has to be made inside them.
    const ButtonGroup service{"Загрузка и обслуживание", 1, {
        {"Commandgroup1.Command6", "ЗАГР. с ДИСК", withPeriod(2010, exchange::chooseAndLoadPackage)},
        {"Command1", "ЗАГРУЗКА с ф.14-БУХ ЛПУ", withPeriod(2013, chooseAndLoadAccountingForm), diskTip},

        {"Command67", "Обьединение  Стоматологий", merge::mergeOwnDentalClinics, tips::merge},

        {"Commandgroup1.Command3", "ВОССТАНОВЛ. БД", restoreOrganisationDatabase},
    }};
    // The actions here only go through `closedBriefly`; reopening a mode means replacing its
    // action.
    const ButtonGroup switchedOff{"Закрытые режимы", 3, {
        {"Commandgroup1.Command4", "ЗАГР.СТАТ. ",
         closedBriefly("ЗАКРЫТО т.к. ДАННЫЕ УЖЕ ДОЛЖНЫ БЫТЬ ЗАГРУЖЕНЫ(ЗАГРУЖАЮТСЯ В ZEZOR) !!!!", "ВНИМАНИЕ !!!!!")},
        {"Commandgroup1.Command5", "Просмотр", closedBriefly("РЕЖИМ ЗАКРЫТ ")},
        {"Command4", "ВЫГРУЗКА в ZEZOR ", closedBriefly("ЗАКРЫТО !! ИСПОЛЬЗУЕТСЯ ТОЛЬКО ДЛЯ 2015 года )!!!"), diskTip},
        {"Command80", "ПРИЕМ с EXEL ф.№62-ОМС",
         closedBriefly("ЗАКРЫТО !! ИСПОЛЬЗУЕТСЯ ТОЛЬКО ДЛЯ ГОДОВОГО РАСЧЕТА 62 ФОРМЫ (2015 год )!!!"),
         "Загрузка информации по F62-OMS c EXEL файла"},
        {"Command3", "ФОР-Е.№62(новая) в EXEL  ", form62Export, form62Tip},
        {"Command5", "ФОР-Е   в EXEL ф.№62(ст) ", form62Export, form62Tip},
    }};
    // A single page: the working groups share the first inner list, and the closed modes have the
    // second to themselves.
    return {{{}, {{form14, service}, {switchedOff}}}};
}
// clang-format on

}  // namespace ezu::panels
