/*
 * Supplies the building blocks from which the rule sets for the older line numbering are put
 * together. Nothing is tested here: each function returns a rule, condition or sum that is
 * evaluated later against the Facts of one form. Most rules hold a line of the form against
 * planned figures, beds or another line. Where a caller may need a different strictness, the test
 * is a parameter.
 */
#include "summary/older_layout_rules.h"

#include "db/submissions.h"
#include "summary/region.h"

namespace ezu::summary::older {

using namespace checks;

namespace {

/// The dental clinics are measured by their count of accounts, and their patients from other territories stand on
/// the polyclinic's row.
Sum dentalFigure(const Sum& ofClinic, const Sum& ofOthers) {
    // Both sums are captured by copy because the result outlives this call. The choice is made per
    // form and counts as a single term: code 38 takes ofClinic, code 12 takes ofOthers.
    return {{[=](const Facts& facts) {
        static const QStringList clinics{"38", "39", "40", "41", "42", "43", "44"};
        return clinics.contains(organisationCode(facts.form)) ? ofClinic(facts) : ofOthers(facts);
    }}};
}

}  // namespace

// The negation of this condition is not isBelowOne: a line with 2 satisfies !isOne but not
// isBelowOne, while a line with 0 satisfies both.
Condition isOne(FieldName line) {
    return {[=](const Facts& facts) { return facts.form.number(line) == 1; }};
}

Condition isBelowOne(FieldName line) {
    return {[=](const Facts& facts) { return facts.form.number(line) < 1; }};
}

// The condition describes the violation, not the requirement, so callers pass !isOne together with
// whatever excuses the line.
Rule mustBeOne(const QString& tag, const Condition& fires) {
    return flag(tag, fires, " Должна быть 1 ");
}

// The order of the fields fixes which term a message shows as E1 and which as E2. Adding two such
// sums gives the terms E1 to E4.
Sum acceptedVolume(Source plan) {
    return plan("prinito", "kol_op0");
}

Sum acceptedCost(Source plan) {
    return plan("r2", "sum_ing0");
}

// The expected sum must have two terms, because the last text names E1 and E2.
Texts lineAndTerms(const QString& head) {
    return {head + "{E}", "{V:n}", "{E1:n}{E2:n}"};
}

Sum paidOnAllSheets() {
    return record("staz_71", "amb_171", "stom_221", "ds_by_291", "ds_apy_361", "s_dom_421");
}

Rules hospitalBedsAndStay() {
    return {
        mustBeOne("стр.1", !isOne("staz_1")),
        compare("стр.3", record("staz_3"), differs, beds("k_kr_stac"),
                {" Строка 3 д.б. равна = {E:n}", "{V:n}", "{E:n}"}),
        notAbove("стр.4", " Строка 4 д.б. не более строки 3", record("staz_4"), record("staz_3")),
        usualStay("стр.6", " Нет интервала стр.6\\стр.5  от 11-17 ", record("staz_6"), record("staz_5")),
    };
}

Rule bedDays() {
    return compare("стр.6", record("staz_6"), differs, acceptedVolume(hospitalPlan),
                   lineAndTerms(" Строка 6 д.б. равна = "));
}

// The tolerance is left to the caller, whereas bedDays always uses differs.
Rule hospitalCost(Test test) {
    return compare("стр.7", record("staz_7"), test, acceptedCost(hospitalPlan),
                   lineAndTerms(" Строка 7 д.б. равна = "));
}

Rule hospitalPaidWithinCost() {
    return notAbove("стр.71", " стр. 71 > стр. 7 ", record("staz_71"), record("staz_7"));
}

// Silent unless staz_1 is exactly 1, so an organisation without a hospital is not asked for this
// line.
Rule polyclinicsOfHospital() {
    return flag("стр.11", isBelowOne("amb_11") && isOne("staz_1"), " Должна быть 1 или более");
}

Rules visitsWithinTotals() {
    return {
        notAbove("стр.14", " Строка 14 д.б.не более строки 13", record("amb_14"), record("amb_13")),
        notAbove("стр.15", " Строка 15 д.б. не более строки 13", record("amb_15"), record("amb_13")),
        notAbove("стр.16", " Строка 16 д.б. не более строки 15", record("amb_16"), record("amb_15")),
    };
}

Rule appealsGiven() {
    return flag("стр.172", allEmpty({"kol_obr_1"}), " Строка 172 не должна быть равна 0");
}

Rule polyclinicPaidWithinCost() {
    return notAbove("стр.171", " стр. 171 > стр. 17 ", record("amb_171"), record("amb_17"));
}

Rules dentalVolumesAndCosts(Test costTest) {
    const auto outOfArea = [](FieldName field) { return dentalFigure(polyclinicPlan(field), dentistryPlan(field)); };
    const Sum visits = dentalFigure(dentistryPlan("r1"), dentistryPlan("prinito")) + outOfArea("kol_op0");
    const Sum cost = dentistryPlan("r2") + outOfArea("sum_ing0");
    return {
        compare("стр.20", record("stom_20"), differs, visits, lineAndTerms(" Значение д.б. равна = ")),
        compare("стр.22", record("stom_22"), costTest, cost, lineAndTerms(" Строка 22 д.б. равна =")),
        usualDentalWork("стр.21", " стр.21\\20 интервал > 1.3 и < 4.0", record("stom_21"), record("stom_20")),
        notAbove("стр.221", " стр. 221 > стр. 22", record("stom_221"), record("stom_22")),
    };
}

Rule dayPlaces() {
    return compare("стр.25", record("ds_by_25"), differs, beds("k_dn_stac"),
                   {" Значение по строке д.б. равно ={E:n}", "", ""});
}

Rule averageDayPlaces() {
    return notAbove("стр.26", " Строка 26 д.б. не более строки 25", record("ds_by_26"), record("ds_by_25"))
        .with(CodeSuffix::None);
}

Rule dayHospitalStay() {
    return usualStay("стр.28", " стр.28\\27 интервал > 17 и < 11", record("ds_by_28"), record("ds_by_27"));
}

Rule dayHospitalPaidWithinCost() {
    return notAbove("стр.291", " стр. 291 > стр. 29", record("ds_by_291"), record("ds_by_29"));
}

}  // namespace ezu::summary::older
