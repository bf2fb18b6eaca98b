/*
 * Builds the rules that hold the payments of a form against accounts, plans and insurers'
 * payments. Both forms share one table, `reconciliation`, and differ in the tag prefix, the fields
 * added up as paid and the total these must reach. The sums are only described here; they get
 * their values when the rules are tested against facts.
 */
#include "checks/money_rules.h"

#include "checks/rule_shapes.h"
#include "checks/sheet_rules.h"

namespace ezu::checks {
namespace {

Rule inRoubles(const QString& tag, const Sum& found, const Sum& wanted, const QString& message) {
    return compare(tag, found, differsInRoubles, wanted, {message});
}

/// `kind` begins the tags, and so makes the rules errors or information.
Rules reconciliation(const QString& kind, const Sum& paid, const Sum& accountedTotal) {
    // №1 keeps its own prefix whatever `kind` is, so it stays an error where the other rows only
    // inform. The sign of the difference depends on the row: 120 found against 100 expected gives
    // -20 with {E-V} and 20 with {V-E}.
    return {
        inRoubles(kind + "№11", money::plannedOutOfArea(), hospitalPlan("zum3"),
                  " Сумма по БУХГ-И(Иногородние) д.б. равна = {E} РАЗНОСТЬ = {E-V}"),
        inRoubles(kind + "№10", insurers("s_itg_itg"), hospitalPlan("zum1"),
                  " Сумма по БУХГ-И(СМО) д.б. равна = {E} РАЗНОСТЬ = {E-V}"),
        inRoubles("ОШ.№1", paid, accountedTotal, " Сумма по ОПЛАТЕ д.б. равна = {E} РАЗНОСТЬ = {E-V}"),
        inRoubles(kind + "№4", record("staz_71"), insurers("s_itg_s") + hospitalPlan("sum_ing0"),
                  " Сумма по ОПЛАТЕ для СТАЦИОНАРА д.б. равна = {E} РАЗНОСТЬ = {V-E}"),
        inRoubles(kind + "№5", record("amb_171", "stom_221"),
                  insurers("s_itg_p") + polyclinicPlan("sum_ing0") + dentistryPlan("sum_ing0"),
                  " Сумма по ОПЛАТЕ для ПОЛИКЛИНИКИ д.б. равна = {E} РАЗНОСТЬ = {V-E}"),
        inRoubles(kind + "№6", record("ds_by_291"), expectedDayHospitalPayment(),
                  " Сумма по ОПЛАТЕ для Дневного СТАЦИОНАРА д.б. равна = {E} РАЗНОСТЬ = {V-E}"),
    };
}

}  // namespace

Rules moneyOfOrganisationForm() {
    return reconciliation("ИНФ.", money::paidOnAllSheets(), accounts("str_02_3"));
}

Rules moneyOfFundForm() {
    // The first rule and №1 hold two different field lists against the same zum0.
    return {
        inRoubles("СПРАВКА", record("opl_tr_1", "pr_bpl_1", "stm_med_1", "stm_prp_1", "stm_min_1", "nah_opl_1"),
                  hospitalPlan("zum0"), " Сумма по БУХГ-И(опл.) д.б. равна по оплатам = {E} Остаток = {E-V}"),
        reconciliation("ОШ.", record("staz_71", "amb_171", "stom_221", "ds_by_291", "ds_apy_361", "s_dom_421"),
                       hospitalPlan("zum0")),
    };
}

Sum expectedDayHospitalPayment() {
    return insurers("s_itg_ds") + dayHospitalPlan("sum_ing0");
}

}  // namespace ezu::checks
