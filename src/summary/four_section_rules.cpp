/*
 * Builds the rules by which a submission in the layout with four classes of care is checked. Each
 * section function returns rules that hold lines of the form against each other or against planned
 * volumes and beds, some defined here and some shared with other older layouts. `fourSectionRules`
 * joins the sections and puts most of them behind a condition, so that they are tested only when
 * their key lines are filled in. Conditions given to `flag` and `mustBeOne` describe the error,
 * not the correct state.
 */
#include "summary/older_layout_rules.h"

namespace ezu::summary {

using namespace checks;
using namespace older;

namespace {

Sum paidCost(Source plan) {
    return plan("n57", "sum_ing0");
}

/// As `lineAndTerms`, for a sum of two lines.
Texts linesAndTerms(const QString& head) {
    // `E` is the expected side and `V` the entered one, so the entered side needs two fields, such
    // as "amb_13" and "amb_15", to fill `{V1}` and `{V2}`.
    return {head + "{E}", "{V1:n}{V2:n}", "{E1:n}{E2:n}"};
}

Rules accounting() {
    const Sum expenses = record("opl_tr_1", "pr_bpl_1", "stm_med_1", "stm_prp_1", "stm_min_1", "nah_opl_1");
    // Both rules hold different lines against the same planned total. With "zum0" 1000 and
    // expenses of 900, the first message shows 1000 and a remainder of 100.
    return {
        compare("стр.00", expenses, differsInRoubles, hospitalPlan("zum0"),
                {" Сумма по БУХГ-И(опл.) д.б. равна по оплатам = {E} Остаток = {E-V}"}),
        compare("стр.0", paidOnAllSheets(), differsInRoubles, hospitalPlan("zum0"),
                {" Сумма по бухгалтерии д.б. равна =(стр71+171+221+291+361+421)={E}", "{V:n}", "{E:n}"}),
    };
}

Rules hospital() {
    return {
        hospitalBedsAndStay(),
        flag("стр.6", allEmpty({"staz_6"}), " Строка 6 не должна быть = 0 если заполнена строка 3"),
        bedDays(),
        hospitalCost(differsEvenFromRounded),
        compare("стр.71", record("staz_71"), differsEvenFromRounded, paidCost(hospitalPlan),
                lineAndTerms(" Строка 71 д.б. равна = ")),
        hospitalPaidWithinCost(),
    };
}

Rules polyclinic() {
    return {
        mustBeOne("стр.8", !isOne("amb_8") && allEmpty({"staz_1", "stom_18"})),
        polyclinicsOfHospital(),
        compare("стр.13", record("amb_13", "amb_15"), differs, acceptedVolume(polyclinicPlan),
                linesAndTerms(" Данные по строке 13 + 15 д.б. равны = ")),
        visitsWithinTotals(),
        compare("стр.17", record("amb_17"), differsInRoubles, acceptedCost(polyclinicPlan),
                lineAndTerms(" Строка 17 д.б. равна = ")),
        compare("стр.171", record("amb_171", "stom_221"), differsInRoubles, paidCost(polyclinicPlan),
                linesAndTerms(" Строка 171 + 221 д.б. равна = ")),
        appealsGiven(),
        polyclinicPaidWithinCost(),
    };
}

Rules dentistry() {
    return {
        mustBeOne("стр.18", !isOne("stom_18") && allEmpty({"staz_1"})),
        dentalVolumesAndCosts(differsEvenFromRounded),
    };
}

Rules dayHospitalAtHospital() {
    return {
        dayPlaces(),
        averageDayPlaces(),
        dayHospitalStay(),
        compare("стр.28", record("ds_by_28"), differs, acceptedVolume(dayHospitalPlan),
                lineAndTerms(" стр. 28 д.б. равна ")),
        compare("стр.29", record("ds_by_29"), differsEvenFromRounded, acceptedCost(dayHospitalPlan),
                lineAndTerms(" стр. 29 д.б. равна =")),
        compare("стр.291", record("ds_by_291"), differsEvenFromRounded, paidCost(dayHospitalPlan),
                lineAndTerms(" стр. 291 д.б. равна =")),
        dayHospitalPaidWithinCost(),
    };
}

// Together with the home hospital, it is held to the same places and planned volumes as the section before.
Rules dayHospitalAtPolyclinic() {
    return {
        mustBeOne("стр.30", isOne("amb_8") && !isOne("ds_apy_30")),
        mustBeOne("стр.31", (isOne("amb_8") || (allEmpty({"amb_8"}) && isOne("staz_1"))) && isBelowOne("ds_apy_31")),
        flag("стр.30", allEmpty({"amb_8", "amb_9", "amb_11"}) && allFilled({"ds_apy_30"}), " Должен быть 0 "),
        compare("стр.32", record("ds_apy_32", "s_dom_39"), differs, beds("k_dn_stac"),
                {" Строка 32+39 д.б. равна = {E:n}", "{V1:n}{V2:n}", "{E:n}"}),
        notAbove("стр.33", " Строка 33 д.б. не более строки 32", record("ds_apy_33"), record("ds_apy_32")),
        compare("стр.35", record("ds_apy_35", "s_dom_41"), differs, acceptedVolume(dayHospitalPlan),
                linesAndTerms(" Строка 35+41 д.б. равна = ")),
        compare("стр.36", record("ds_apy_36", "s_dom_42"), differsInRoubles, acceptedCost(dayHospitalPlan),
                linesAndTerms(" Строка 36+42 д.б. равна = ")),
        compare("стр.361", record("ds_apy_361", "s_dom_421"), differsInRoubles, paidCost(dayHospitalPlan),
                linesAndTerms(" Строка 361+421 д.б. равна = ")),
        notAbove("стр.361", " стр. 361 > стр. 36", record("ds_apy_361"), record("ds_apy_36")),
    };
}

Rules homeHospital() {
    // Multiplies instead of dividing, so zero patients cannot cause a division by zero. Ten
    // patients allow 120 days, and 121 are reported. For a negative number of patients the
    // comparison turns round, as an inequality does when divided by one.
    const Condition overTwelveDaysEach{[](const Facts& facts) {
        const Decimal days = facts.form.number("s_dom_41"), patients = facts.form.number("s_dom_40");
        return patients > 0 ? days > patients * 12 : days < patients * 12;
    }};
    return {
        mustBeOne("стр.37", isBelowOne("s_dom_37")),
        mustBeOne("стр.38", isBelowOne("s_dom_38")),
        flag("стр.41", overTwelveDaysEach, " стр.41\\40 интервал > 12"),
        notAbove("стр.421", " стр. 421 > стр. 42", record("s_dom_421"), record("s_dom_42")),
    };
}

Rules independentInstitutions() {
    return {
        compare("стр.44", record("sam_44"), differs,
                record("staz_1", "amb_8", "amb_9", "amb_10", "stom_18", "dr_yh_43"),
                {" стр. 44 не равна сумме стр.1,8,9,10,18,43 д.б. равно ={E:n}", "", ""}),
        notAbove("стр.45", " стр. 45 > стр.44 ", record("sam_45"), record("sam_44")),
    };
}

}  // namespace

const Rules& fourSectionRules() {
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // returned reference.
    static const Rules sections{
        accounting(),
        onlyIf(allFilled({"staz_3", "staz_4", "staz_7"}), hospital()),
        onlyIf(allFilled({"amb_13", "amb_17"}), polyclinic()),
        onlyIf(allFilled({"stom_20", "stom_22"}), dentistry()),
        onlyIf(allFilled({"ds_by_25", "ds_by_26", "ds_by_29"}), dayHospitalAtHospital()),
        onlyIf(allFilled({"ds_apy_32", "ds_apy_33", "ds_apy_35", "ds_apy_36"}), dayHospitalAtPolyclinic()),
        onlyIf(allFilled({"s_dom_40", "s_dom_41", "s_dom_42"}), homeHospital()),
        independentInstitutions(),
    };
    static const Rules rules = sections.with(CodeSuffix::None);
    return rules;
}

}  // namespace ezu::summary
