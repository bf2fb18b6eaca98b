/*
 * Puts together the 2011 rules: payments are reconciled first, then the hospital, polyclinic,
 * dental and day hospital sheets follow. A sheet is a firstOf list: when its key lines are filled
 * its detailed rules apply, otherwise a later case may name what is missing. That keeps a
 * half-filled sheet from raising a series of mismatches. Both public sets are built on first use
 * and then shared.
 */
#include "checks/money_rules.h"
#include "checks/sheet_rules.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "summary/older_layout_rules.h"
#include "summary/region.h"

namespace ezu::summary {

using namespace checks;
using namespace older;

namespace {

// The difference shown is the wanted sum minus the found one: 1000 wanted and 940 found give 60,
// and a negative figure means the form has more than expected.
Rule reconciles(const QString& tag, const QString& subject, const Sum& found, const Sum& wanted) {
    return compare(tag, found, differsInRoubles, wanted, {subject + " д.б. равна = {E} РАЗНОСТЬ = {E-V}"})
        .with(CodeSuffix::Short);
}

Rules accountsAgree() {
    return {
        reconciles("ОШ.№11", " БУХГ-И(Иног.)", money::plannedOutOfArea(), hospitalPlan("zum3")),
        reconciles("ОШ.№10", " БУХГ-Я(СМО)", insurers("s_itg_itg"), hospitalPlan("zum1")),
    };
}

// The last letter of "ОПЛАТA" is Latin.
Rules paidLinesAgree() {
    // Each paid figure is held against what the insurers paid plus the cost for patients from
    // other territories. Polyclinic and dentistry are joined in one test because the insurers'
    // s_itg_p is compared with the two paid lines together.
    return {
        reconciles("ОШ.№4", " ОПЛАТA для СТАЦ.", record("staz_71"), insurers("s_itg_s") + hospitalPlan("sum_ing0")),
        reconciles("ОШ.№5", " ОПЛАТA для ПОЛИКЛ.", record("amb_171", "stom_221"),
                   insurers("s_itg_p") + polyclinicPlan("sum_ing0") + dentistryPlan("sum_ing0")),
        reconciles("ОШ.№6", " ОПЛАТA для Дн.СТАЦ.", record("ds_by_291", "ds_apy_361", "s_dom_421"),
                   expectedDayHospitalPayment()),
    };
}

Rules hospitalSheet() {
    const Rules lines{
        hospitalBedsAndStay(),
        bedDays(),
        hospitalCost(differsInRoubles),
        compare("ИНФ.№71", record("staz_71"), differsEvenFromRounded, insurers("s_itg_s", "sum_itg_s", "sum_staz"),
                {" Строка 71 д.б. равна = {E}", "{V:n}"}),
        hospitalPaidWithinCost(),
    };
    const FieldList costs{"staz_71", "staz_7"}, volumes{"staz_3", "staz_4", "staz_5", "staz_6"};
    // The order carries meaning. Once the first case has failed, two filled costs can only mean
    // that staz_6 is missing, which the second case says. The third needs a cost and an empty
    // volume. The fourth is left with volumes but no cost, or with all volumes and just one of the
    // costs. A sheet with none of these lines filled matches no case and is passed over.
    return firstOf({
        {allFilled({"staz_71", "staz_7", "staz_6"}), lines},
        caseOf(flag("Лист №1", allFilled(costs), "Незаполнена строка  06").with(CodeSuffix::None)),
        caseOf(flag("Лист №1", anyFilled(costs) && anyEmpty(volumes), "Незаполнены строки 03;04;05;06")),
        caseOf(flag("Лист №1", anyFilled(volumes), " Незаполнены строки 07;071")),
    });
}

Rules polyclinicSheet() {
    const Rules lines{
        mustBeOne("стр.8", !isOne("amb_8") && allEmpty({"staz_1", "stom_18", "amb_9"})),
        mustBeOne("стр.9", !isOne("amb_9") && allEmpty({"staz_1", "stom_18", "amb_8"})),
        polyclinicsOfHospital(),
        compare("стр.13", record("amb_13", "amb_15", "stom_20"), differs,
                acceptedVolume(polyclinicPlan) + acceptedVolume(dentistryPlan),
                {" Данные по строке 13 + 15 + 20 д.б. равны = {E}", "{V1:nt}+{V2:nt}+{V3:nt}",
                 "{E1:nt}+{E2:nt}+{E3:nt}+{E4:nt}"}),
        visitsWithinTotals(),
        compare(
            "стр.17", record("amb_17", "stom_22"), differsInRoubles,
            acceptedCost(polyclinicPlan) + acceptedCost(dentistryPlan),
            {" Строка 17 + 22 д.б. равна = {E}Разность(Н-Э) = {E-V}", "{V1:t}+{V2:t}", "{E1:t}+{E2:t}+{E3:t}+{E4:t}"}),
        compare("стр.171", record("amb_171", "stom_221"), differsInRoubles,
                insurers("s_itg_p", "sum_itg_p", "sum_deti", "sum_bost", "sum_pol"),
                {" Строка 171 + 221 д.б. равна = {E}", "{V1} + {V2}"}),
        appealsGiven(),
        polyclinicPaidWithinCost(),
    };
    // The second case is reached only when amb_17 or amb_13 is missing, the third only when
    // amb_171 is missing or the second did not apply.
    return firstOf({
        {allFilled({"amb_171", "amb_17", "amb_13"}), lines},
        caseOf(flag("Лист №2", allFilled({"amb_171"}), " Необходимо заполнить Лист №2 полностью")),
        caseOf(flag("Лист №2", anyFilled({"amb_17", "amb_13"}), " Незаполнена строка 171")),
    });
}

Rules dentistrySheet() {
    // Limits the question about appeals to the listed dental clinics; polyclinicSheet puts it to
    // any organisation whose key polyclinic lines are filled.
    const Condition atDentalClinic{
        [](const Facts& facts) { return isListedDentalClinic(organisationCode(facts.form)); }};
    const Rules lines{
        mustBeOne("стр.18", !isOne("stom_18") && allEmpty({"stom_19"})),
        flag("стр.19", isBelowOne("stom_19") && allEmpty({"stom_18"}), " Должна быть 1,или больше "),
        dentalVolumesAndCosts(differsInRoubles),
        onlyIf(atDentalClinic, appealsGiven()),
    };
    return firstOf({
        {allFilled({"stom_221", "stom_22", "stom_21", "stom_20"}), lines},
        caseOf(flag("Лист.№3", allFilled({"stom_221"}), " Предупреждение ! Незаполнены строки 22;21;20 ")),
        caseOf(
            flag("Лист №3", anyFilled({"stom_22", "stom_21", "stom_20"}), " Предупреждение !, Незаполнена строка 221")),
    });
}

// The three kinds of day hospital are tested together.
Rules dayHospitalSheet() {
    const Rules lines{
        dayPlaces(),
        averageDayPlaces(),
        dayHospitalStay(),
        compare("стр.28", record("ds_by_28", "ds_apy_35", "s_dom_41"), differsInRoubles,
                acceptedVolume(dayHospitalPlan), {" стр. 28+35+41 д.б. равна = {E}", "{V1}+{V2}+{V3}", "{E1} + {E2}"}),
        compare("стр.29", record("ds_apy_36", "s_dom_42", "ds_by_29"), differsInRoubles, acceptedCost(dayHospitalPlan),
                {" стр. 29+36+42 д.б. равна ={E}", "{V1} + {V2} + {V3}", "{E1} + {E2}"}),
        compare("ИНФ.№ 291", record("ds_apy_361", "s_dom_421", "ds_by_291"), differsInRoubles,
                insurers("s_itg_ds", "sum_itg_ds", "sum_dnst"),
                {" стр. 291+361+421 д.б. равна = {E}", "{V1} + {V2} + {V3}"}),
        dayHospitalPaidWithinCost(),
    };
    // Only ds_by lines decide whether the detailed rules apply. Results without a payment match
    // neither case, so nothing is reported for them.
    return firstOf({
        {allFilled({"ds_by_291", "ds_by_29", "ds_by_27", "ds_by_28"}), lines},
        caseOf(flag("Лист №4", anyFilled({"ds_by_291", "ds_by_29"}) && anyEmpty({"ds_by_27", "ds_by_28"}),
                    " Грубая ошибка-1, есть оплата но нет результ.строк ")),
    });
}

}  // namespace

// The reconciliations stand outside any firstOf, so they are tested even when a sheet is
// incomplete.
const Rules& rulesOf2011() {
    static const Rules rules{
        accountsAgree(),    reconciles("ОШ.№1", " ОПЛАТA", paidOnAllSheets(), hospitalPlan("zum0")),
        paidLinesAgree(),   hospitalSheet(),
        polyclinicSheet(),  dentistrySheet(),
        dayHospitalSheet(),
    };
    return rules;
}

const Rules& paymentReconciliation() {
    static const Rules rules{accountsAgree(), paidLinesAgree()};
    return rules;
}

}  // namespace ezu::summary
