// The buttons of the fund's earlier panel. Sixteen of their names mean something else on the current one.
#include "browser/windows/lists.h"
#include "checks/windows/error_list_form.h"
#include "exchange/exchange.h"
#include "merge/merges.h"
#include "merge/undo.h"
#include "normatives/money_control.h"
#include "normatives/money_flows.h"
#include "normatives/windows/load_form.h"
#include "normatives/windows/payment_prompts.h"
#include "panels/maintenance.h"
#include "panels/store_sums.h"
#include "panels/windows/buttons.h"
#include "panels/windows/panel_actions.h"
#include "protocols/protocols.h"
#include "statistics/statements.h"
#include "summary/windows/calculations.h"

namespace ezu::panels {

// clang-format off
std::vector<ButtonPage> earlierFundButtons() {
    using namespace ezu::protocols;
    using namespace ezu::statistics;
    // One button of this panel uses this tip, so it is not among the shared ones. It is longer
    // than 60 characters, and the panel therefore shows it as a wrapped paragraph.
    const QString insurersTip = "Для автоматической загрузки отдельных файлов от СМО в итоговый файл ZEZOR (согластно "
                                "инструкции по подготовке файлов для расчета формы Ф-14(МЕД)))  ";
    // The merge and its undo are bound to other functions than on the current panel, which lists
    // several merges and calls undoMerges. A change to one panel's undo does not reach the other.
    const ButtonGroup control{" Контроль F-14", 1, {
        {"Commandgroup1.Command4", "ЗАГР. СТАТИСТИКИ", normatives::loadRegionVolumes},
        {"Command24", "КОНТРОЛЬ", normatives::controlMoney, tips::control},
        {"Command18", "ИЗМ.ОПЛАТ", normatives::openPaymentRecomputation, tips::payments},
        {"Command22", "Справка №1", normatives::showMoneyFlowsBySource},
        {"Command23", "Справка №2", normatives::showMoneyFlowsByKind},
        {"Command21", "ЗАГРУЗКА СМО", closed("Данная клавиша закрыта с 11.07.2011 г.", "ВНИМАНИЕ !!!!"), insurersTip},

        {"Command25", "ОБЬЕДИНИТЬ", merge::mergeDistrictGroups, tips::merge},
        {"Command26", "ВЕРНУТЬ ОБЬЕДИНЕНИЕ", merge::undoMergesOnEarlierPanel, tips::merge},
        {"Command28", "ОШИБКИ ПРОСМОТР", checks::openErrorList, tips::merge},
    }, "Label16"};
    // Three buttons demand a valid period from 2010 on, while the current panel loads packages
    // from 2015 on. Command30 and Command31 do their work here; under the same names the current
    // panel only shows a message.
    const ButtonGroup submissions{" Формы F-14", 1, {
        {"Command7", "ЗАГРУЗКА  ЛПУ", withPeriod(2010, exchange::chooseAndLoadPackage)},

        {"Command3", " СПИСОК ЛПУ", browser::openOrganisationList},
        {"Command2", "ПРОСМ. 2", browser::openStoreList},

        {"Commandgroup1.Command5", "ПРОСМОТР 1", browseStore},
        {"Command5", "Форма а-01", previewStore},
        {"Command20", "Форма а-02", sumVisits},
        {"Command30", "СТРУКТУРА ЛПУ ", withPeriod(2010, correctStructure)},
        {"Command31", "ВЫГРУЗКА СПРАВОЧНИКА в ЛПУ ", withPeriod(2010, exchange::exportStructure)},
    }, "Label17"};
    // The last three entries call functions that return the action while the list is built, so
    // Panel::Earlier is fixed in it; the current panel passes Panel::Current to the same
    // functions. The name Commandgroup1.Command1 is what makes panelButton print the caption in
    // bold.
    const ButtonGroup calculation{" Форма № 14", 1, {
        {"Commandgroup1.Command1", "РАСЧЕТ", summary::reviewCalculationOf2011},
        {"Command4", "РАСЧЕТ №2", summary::reviewAllOrganisations},
        {"Command16", "ф.14-МПС", summary::reviewRailwayHospitals},
        {"Command17", "ф.14-ФУМБЭП", summary::reviewFederalUnit},

        {"Commandgroup1.Command6", "ПРОСМОТР", viewOwnRecordInOlderLayout},

        {"Command1", "Сводка  норм", olderNormatives(Panel::Earlier)},
        {"Command6", "Сводка  отклон.", olderDeviations(Panel::Earlier)},
        {"Command29", "Принято норм", acceptedProtocol(Panel::Earlier)},
    }, "Label15"};
    // The order makes the columns: at three to a row, Command35, Command37 and Command38 form the
    // top row, and the totals of each fall right below it. Command39, at place 3, opens row 1.
    const ButtonGroup statistics{"Статистика выбранной МО", 3, {
        {"Command35", "Выполн. нормат.", statement(plainNormativeDetail, Place::EarlierPanel), tips::statistics},
        {"Command37", "Принятые обьемы", statement(acceptedDetail, Place::EarlierPanel), tips::statistics},
        {"Command38", "Оплаченные обьемы", statement(plainPaidDetail, Place::EarlierPanel), tips::statistics},
        {"Command39", "Итог", statement(plainNormativeTotals, Place::EarlierPanel), tips::statistics},
        {"Command40", "Итог", statement(plainAcceptedTotals, Place::EarlierPanel), tips::statistics},
        {"Command41", "Итог", statement(plainPaidTotals, Place::EarlierPanel), tips::statistics},
    }};
    // Command8 and Command10 move the main store to and from the archive here; on the current
    // panel the same names extract costs and load the accounting form. Never carry an action over
    // by its name.
    const ButtonGroup archive{"Архив и база данных", 3, {
        {"Command8", "в АРХИВ", exchange::moveMainStoreToArchive},
        {"Command10", "из АРХИВА", exchange::returnMainStoreFromArchive},

        {"Command9", "ПРОСМ.АРХ.", browser::openArchiveList},

        {"Command27", "Перевод  123", exchange::copyStoreFor123},
        {"Commandgroup1.Command3", "ВОССТАНОВЛ. БД", restoreFundDatabase},
    }};
    // A single page with no title and no steps: buttonPages shows it without a tab, so the empty
    // title is not seen.
    return {{{}, {{control, submissions, calculation, form62Buttons()}, {statistics, archive}}}};
}
// clang-format on

}  // namespace ezu::panels
