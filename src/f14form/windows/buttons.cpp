/*
 * Decides for each variant of the form which buttons stand where and what they do. A button holds
 * either an `Action`, which is run with the session alone, or a `Command`, which the open form
 * carries out itself because it concerns its own record and window. `buttonsOf` picks one of five
 * builders, and each builder returns a fresh set of tables. The small functions at the top give
 * session-only form to calls that need further arguments.
 */
#include "f14form/windows/buttons.h"

#include "app/pickers.h"
#include "checks/control_runs.h"
#include "checks/windows/error_list_form.h"
#include "exchange/exchange.h"
#include "f14form/printing.h"
#include "f14form/windows/error_grid.h"
#include "statistics/statements.h"

namespace ezu::f14form {
namespace {

using enum Command;

// Takes the place of `LeaveProgram` in the two current layouts: it shows a message and leaves the
// form open, pointing the user to the menu button instead.
void refuseExit(Session& session) {
    session.ui.show(
        {"ЗАКРЫТ ВЫХОД ИЗ МАКЕТА ВООБЩЕ !!!, ВОСПОЛЬЗУЙТЕСЬ КЛ. 'ВЫХОД В МЕНЮ'", Icon::Stop, "ВНИМАНИЕ !!!", 2000});
}

// Prints nothing. It answers "Печать" of the record bar in both current layouts.
void refusePrint(Session& session) {
    session.ui.show({"ДАННАЯ ПЕЧАТЬ ЗАКРЫТА:---->", Icon::Stop, "ВНИМАНИЕ !!!!"});
}

// An `Action` receives only the session, so the report's name is fixed here. `offerSummary` must
// name the same report.
void printSummary(Session& session) {
    printOlderSummary(session, "forma_f14_oms_00f");
}

void offerSummary(Session& session) {
    offerOlderSummary(session, "forma_f14_oms_00f");
}

// The fund's table can be fixed here because only the two older fund forms use this button, and
// their buffer is `f14_med_foms`.
void unloadToDiskette(Session& session) {
    exchange::writeDiskette(session, session.db.f14_med_foms);
}

void unloadToFolder(Session& session) {
    exchange::writeDisketteTableToFolder(session, session.db.f14_med_foms);
}

void chooseDisketteFolder(Session& session) {
    pick(session, Pick::DisketteFolder);
}

// Adds the place to a statement, so that the six statistics buttons differ only in the statement
// they pass. The parameter is `auto` so that the statements need not share one type.
Action ownStatement(const auto& variant) {
    return statistics::statement(variant, statistics::Place::EntryForm);
}

// clang-format off
FormButtons currentOrganisationButtons() {
    // The initialisers must follow the order of the members in `FormButtons`. A group that is left
    // out stays an empty list. This is the only variant with a `statistics` group.
    return {
        .main = {
            {"Command10", "СОХРАНИТЬ",           Save},
            {"Command11", "АНАЛИЗ ОШИБОК",       checks::checkOrganisationForm},
            {"Command1",  "ПРОСМ. ОШИБОК",       checks::openErrorList},
            {"Command3",  "ПЕЧАТЬ",              printCurrentForm},
            {"Command13", "ВЫХОД  в МЕНЮ",       ReturnToMenu},
            {"Command2",  "ВЫХОД из МАКЕТА",     refuseExit}},
        .print = refusePrint,
        .besideRecordBar = {
            {"Command4",  "ВЫХОД  в МЕНЮ",       ReturnToMenu},
            {"Command5",  "ВЫХОД из МАКЕТА",     refuseExit}},
        .statistics = {
            {"Command35", "Выполн. нормативы",   ownStatement(statistics::normativeDetail)},
            {"Command39", "Итоги",               ownStatement(statistics::normativeTotals)},
            {"Command37", "Принятые обьемы",     ownStatement(statistics::acceptedDetail)},
            {"Command40", "Итоги",               ownStatement(statistics::acceptedTotals)},
            {"Command38", "Оплаченные обьемы",   ownStatement(statistics::paidDetail)},
            {"Command41", "Итоги",               ownStatement(statistics::paidTotals)}},
    };
}

FormButtons olderOrganisationButtons() {
    // Here `LeaveProgram` really asks for the end, and the button and the record bar print by the
    // same function.
    return {
        .main = {
            {"Command10", "СОХРАНИТЬ",           Save},
            {"Command11", "АНАЛИЗ ОШИБОК",       checks::checkOrganisationForm},
            {"Command1",  "ПРОСМОТР ОШИБОК",     checks::openErrorList},
            {"Command3",  "ПЕЧАТЬ",              printOlderForm},
            {"Command13", "МЕНЮ",                ReturnToMenu},
            {"Command2",  "ВЫХОД",               LeaveProgram}},
        .print = printOlderForm,
    };
}

FormButtons currentFundButtons() {
    // Two buttons are captioned "ПЕЧАТЬ" but differ: `Command3` previews the summary, while
    // `Command4` refuses like the record bar.
    return {
        .main = {
            {"Command10", "СОХРАНИТЬ",           Save},
            {"Command11", "АНАЛИЗ ОШИБОК",       checks::checkFundForm},
            {"Command1",  "ПРОСМОТР ОШИБОК",     checks::openErrorList},
            {"Command3",  "ПЕЧАТЬ",              previewCurrentSummary},
            {"Command13", "ВЫХОД в МЕНЮ",        ReturnToMenu},
            {"Command2",  "ВЫХОД из МАКЕТА",     refuseExit}},
        .print = refusePrint,
        .besideRecordBar = {
            {"Command4",  "ПЕЧАТЬ",              refusePrint},
            {"Command5",  "ВЫХОД в МЕНЮ",        ReturnToMenu},
            {"Command6",  "ВЫХОД из МАКЕТА",     refuseExit}},
    };
}

FormButtons olderFundButtons() {
    // The two "ОШИБКИ" buttons open different views: `Command1` the error list of the checks,
    // `Command12` the plain grid over the error table.
    return {
        .main = {
            {"Command10", "СОХРАНИТЬ",           Save},
            {"Command11", "АНАЛИЗ ОШИБОК",       checks::checkFundForm},
            {"Command1",  "ОШИБКИ",              checks::openErrorList},
            {"Command7",  "ВЫГР. НА А:",         unloadToDiskette},
            {"Command3",  "ПЕЧАТЬ",              printSummary},
            {"Command13", "МЕНЮ",                ReturnToMenu},
            {"Command2",  "ВЫХОД",               LeaveProgram}},
        .print = offerSummary,
        .besideRecordBar = {
            {"Command12", "ОШИБКИ",              showErrorGrid}},
    };
}

FormButtons eightSheetButtons() {
    // Printing is reached only from the record bar here. `Command4` and `Command6` have other
    // duties in the current layouts, so a button's name identifies it only within one variant.
    return {
        .main = {
            {"Command10", "СОХРАНИТЬ",           Save},
            {"Command11", "АНАЛИЗ ОШИБОК",       checks::checkFundForm},
            {"Command1",  "ОШИБКИ",              checks::openErrorList},
            {"Command7",  "ВЫГР. НА А:",         unloadToDiskette},
            {"Command13", "МЕНЮ",                ReturnToMenu},
            {"Command2",  "ВЫХОД",               LeaveProgram}},
        .print = offerEightSheetSummary,
        .besideRecordBar = {
            {"Command12", "ОШИБКИ",              showErrorGrid}},
        .diskette = {
            {"Command4",  "*",                   chooseDisketteFolder},
            {"Command6",  "На ДИСК *:",          unloadToFolder}},
    };
}
// clang-format on

}  // namespace

FormButtons buttonsOf(EntryForm form) {
    switch (form) {
        case EntryForm::form25: return olderOrganisationButtons();
        case EntryForm::form25_tfoms_n: return currentFundButtons();
        case EntryForm::form25_tfoms: return olderFundButtons();
        case EntryForm::form25_tfoms_cop: return eightSheetButtons();
        // Serves `form25_n`, the one form without a case above. A form added to `EntryForm`
        // without its own case would get these buttons too.
        default: return currentOrganisationButtons();
    }
}

}  // namespace ezu::f14form
