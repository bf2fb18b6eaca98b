#include "checks/fund_rules.h"

#include "checks/column_rules.h"
#include "checks/money_rules.h"
#include "checks/rule_shapes.h"
#include "checks/sheet_rules.h"

namespace ezu::checks {
namespace {

/// The children's volume is what the fund accepted plus the children from other territories.
Rule childrensVolume(const QString& tag, const QString& head, const Sum& found, const Source& plan) {
    // The two plan fields stay separate terms, so that the row can show how the wanted value
    // arises: 120 and 5 require 125 and are shown as 120+5.
    return compare(tag, found, differs, plan("prinito_d", "kol_op1"), {head + "{E}", "{V}", "{E1}+{E2}"});
}

Rules hospitalLines() {
    // Beds and volumes are compared exactly, but payments in whole roubles: 1000.30 agrees with
    // 1000.40, since both round to 1000. A new payment line needs differsInRoubles too, or kopecks
    // alone would raise an error.
    return {
        compare("стр.05", record("staz_3"), differs, beds("k_kr_stac"),
                {" Строка 05 д.б. равна = {E:n}", "{V:n}", "{E:n}"}),
        lineEquals("стр.06", " Строка 06 д.б. равна = ", record("staz_06"), beds("k_kr_stac0")),
        childrensVolume("стр.11", " Строка 11 д.б. равна = ", record("staz_11"), hospitalPlan),
        notAbove("стр.07", " Строка 07 д.б. не более строки 05", record("staz_4"), record("staz_3")),
        usualStay("стр.06", " Нет интервала стр.06\\стр.08  от 11-17 ", record("staz_6"), record("staz_5")),
        compare("стр.10", record("staz_6"), differs, hospitalPlan("prinito", "kol_op0"),
                {" Строка 10 д.б. равна = {E} Остаток(Н-Э) = {E-V}", "{V:n}", "{E1:n}{E2:n}"}),
        compare("стр.12", record("staz_7"), differsInRoubles, hospitalPlan("r2", "sum_ing0"),
                {" Строка 12 д.б. равна = {E} Остаток(Н-Э) = {E-V}", "{V}", "{E1}{E2}"}),
        compare("стр.12a", record("staz_71"), differsInRoubles, hospitalPlan("n57", "sum_ing0"),
                {" Строка 12a д.б. равна = {E} Остаток(Н-Э) = {E-V}"}),
        notAbove("стр.12a", " стр. 12a > стр. 12 ", record("staz_71"), record("staz_7")),
    };
}

Rules polyclinicLines() {
    return {
        lineEquals("стр.22", " Строка 22 + 26 д.б. равна = ", record("amb_14", "amb_16"), polyclinicPlan("prinito_32")),
        childrensVolume("стр.23", " Строка 23 + 27 д.б. равна = ", record("amb_23", "amb_27"), polyclinicPlan),
        polyclinic::appealsAddUp(),
        lineEquals("стр.28", " Строка 28 д.б. равна = ", record("amb_28"), polyclinicPlan("prinito_36")),
        lineEquals("стр.24", " Строка 24  + 28 д.б. равна = ", record("amb_24", "amb_28"),
                   polyclinicPlan("prinito_29", "prinito_36")),
        compare("стр.21", record("amb_13", "amb_15", "stom_20"), differs,
                polyclinicPlan("prinito", "kol_op0") + dentistryPlan("prinito", "kol_op0"),
                {" Данные по строке 21 + 25 + 34 д.б. равны = {E} Разность (Н-Э) = {E-V}", "{V1:nt}+{V2:nt}+{V3:nt}",
                 "{E1:nt}+{E2:nt}+{E3:nt}+{E4:nt}"}),
        notAbove("стр.22", " Строка 22 + 26 д.б.не более строки 21", record("amb_14", "amb_16"), record("amb_13")),
        notAbove("стр.25", " Строка 25 д.б. не более строки 21", record("amb_15"), record("amb_13")),
        notAbove("стр.26", " Строка 26 д.б. не более строки 25", record("amb_16"), record("amb_15")),
        compare(
            "стр.29", record("amb_17", "stom_22"), differsInRoubles,
            polyclinicPlan("r2", "sum_ing0") + dentistryPlan("r2", "sum_ing0"),
            {" Строка 29 + 37 д.б. равна = {E} Разность(Н-Э) = {E-V}", "{V1:t}+{V2:t}", "{E1:t}+{E2:t}+{E3:t}+{E4:t}"}),
        compare("стр.29a", record("amb_171", "stom_221"), differsInRoubles,
                polyclinicPlan("n57", "sum_ing0") + dentistryPlan("sum_ing0"),
                {" Строка 29a+37a д.б. равна = {E} Разность(Н-Э) = {E-V}", "{V1} + {V2}"}),
        notAbove("стр.29a", " стр. 29a > стр. 29 ", record("amb_171"), record("amb_17")),
        flag("стр.172", allEmpty({"kol_obr_1"}), " Строка 172 не должна быть равна 0"),
    };
}

Rules dentistryLines() {
    // The dental figures stom_20 and stom_22 are tested here against the dental plan alone, which
    // catches a difference that cancels out in the joint totals of the polyclinic list.
    return {
        childrensVolume("стр.35", " Строка 35 д.б. равна = ", record("stom_35"), dentistryPlan),
        compare("стр.34", record("stom_20"), differs, dentistryPlan("prinito", "kol_op0"),
                {" Значение д.б. равно = {E}Разность = {E-V}", "{V}", "{E1}+{E2}"}),
        compare("стр.37", record("stom_22"), differsInRoubles, dentistryPlan("r2", "sum_ing0"),
                {" Строка 37 д.б. равно = {E}Разность = {E-V}", "{V}", "{E1}+{E2}"}),
        usualDentalWork("стр.36", " стр.36\\34 интервал > 1.3 и < 4.0", record("stom_21"), record("stom_20")),
        notAbove("стр.37a", " стр. 37a > стр. 37", record("stom_221"), record("stom_22")),
    };
}

Rules dayHospitalLines() {
    return {
        childrensVolume("стр.46", " Строка 46 д.б. равна = ", record("ds_by_46"), dayHospitalPlan),
        lineEqualsTrimmed("стр.45", " стр. 45 не равна =", record("ds_by_28"), expected(like_4_83)),
        compare("стр.41", record("ds_by_25"), differs, beds("k_dn_stac"),
                {" Значение по строке д.б. равны ={E:n}", "", ""}),
        notAbove("стр.42", " Строка 42 д.б. не более строки 41", record("ds_by_26"), record("ds_by_25")),
        usualStay("стр.45", " стр.45\\43 интервал > 17 и < 11", record("ds_by_28"), record("ds_by_27")),
        compare("стр.47", record("ds_apy_36", "s_dom_42", "ds_by_29"), differsInRoubles,
                dayHospitalPlan("r2", "sum_ing0"), {" стр. 47 д.б. равна ={E}", "{V1} + {V2} + {V3}", "{E1} + {E2}"}),
        compare("стр.47a", record("ds_apy_361", "s_dom_421", "ds_by_291"), differsInRoubles,
                dayHospitalPlan("n57", "sum_ing0"),
                {" стр. 47a д.б. равна = {E} Разность ={E-V}", "{V1} + {V2} + {V3}"}),
        notAbove("стр.47a", " стр. 47a > стр. 47", record("ds_by_291"), record("ds_by_29")),
    };
}

// Wraps a lone message as a case for firstOf; if the condition does not hold, the next case gets
// its turn.
Case incomplete(const QString& tag, const Condition& condition, const QString& message) {
    return caseOf(flag(tag, condition, message));
}

}  // namespace

// A hospital sheet with any of its six key lines at zero skips its list without a message. In the
// day hospital, ds_by_29 = 500 with ds_by_27 = 0 gives the message about payment without results,
// but a zero in ds_by_291 alone gives none.
Rules fundFormRules() {
    return {
        moneyOfFundForm(),
        columnsAgreeOnFundForm(),
        onlyIf(allFilled({"staz_3", "staz_4", "staz_5", "staz_6", "staz_7", "staz_71"}), hospitalLines()),
        firstOf({
            {allFilled({"amb_13", "amb_17", "amb_171"}), polyclinicLines()},
            incomplete("Лист №2", allFilled({"amb_171"}), " Необходимо заполнить Лист №2 полностью"),
            incomplete("Лист №2", anyFilled({"amb_13", "amb_17"}), " Незаполнена строка 29a"),
        }),
        firstOf({
            {allFilled({"stom_20", "stom_21", "stom_22", "stom_221"}), dentistryLines()},
            incomplete("Лист.№3", allFilled({"stom_221"}), " Предупреждение ! Незаполнены строки 37;37a;34 "),
            incomplete("Лист №3", anyFilled({"stom_20", "stom_21", "stom_22"}),
                       " Предупреждение !, Незаполнена строка 37a"),
        }),
        firstOf({
            {allFilled({"ds_by_27", "ds_by_28", "ds_by_29", "ds_by_291"}), dayHospitalLines()},
            incomplete("Лист №4", anyFilled({"ds_by_291", "ds_by_29"}) && anyEmpty({"ds_by_27", "ds_by_28"}),
                       " Грубая ошибка-1, есть оплата но нет результ.строк "),
        }),
    };
}

}  // namespace ezu::checks
