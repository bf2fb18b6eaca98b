/*
 * Builds the ordered list of rules that `submissionRules` hands out. The sheet functions choose,
 * by which fields are filled, between a full run of line rules and narrower rules on how volumes,
 * costs and payments agree. The longer runs are functions of their own and can be called apart
 * from the list.
 */
#include "summary/submission_rules.h"

#include "checks/column_rules.h"
#include "checks/rule_shapes.h"
#include "checks/sheet_rules.h"

namespace ezu::summary {

using namespace checks;

namespace {

/// The cost of the care given is 30% to 100% of what was paid for it.
Rule costNearPayment(const QString& tag, const QString& message, const Sum& cost, const Sum& paid) {
    // With 1000 paid, a cost of 250 or 1200 is flagged and one of 500 passes.
    return flag(tag, ratioOutside(cost, paid, 0.3_d, 1), message);
}

Rules hospitalSheet() {
    const Rules lines{
        hospitalVolumes(),
        hospital::bedDaysGivenWithBeds(),
        hospitalCosts(),
        costNearPayment("стр.10", " стр. 10\\14a не в интервале 30%-100%  ", record("staz_7"), record("staz_71")),
    };
    // The order decides: with either field filled the full run is taken, and the two rules on a
    // sheet with only cost or only volumes are left for when both are unfilled.
    return firstOf({
        {anyFilled({"staz_7", "staz_6"}), lines},
        caseOf(hospital::costWithoutVolumes()),
        caseOf(hospital::volumesWithoutCost()),
    });
}

Rules polyclinicSheet() {
    // Held in a variable because it serves twice: its condition opens the last case below, and the
    // rule itself is the first one in that case.
    const Rule overpaid = polyclinic::paidWithinCostWithDentistry();
    const Rules overpaidSheet{
        overpaid,
        costNearPayment("стр.32a", " стр. 15+22+27/32a не в интервале 30%-100%  ", polyclinic::cost(),
                        record("amb_171")),
        polyclinic::completeness(),
    };
    // The two narrower cases are reached only with both `amb_13` and `amb_28` unfilled. The plain
    // `paidWithinCost` comes before the variant with dentistry.
    return firstOf({
        {anyFilled({"amb_13", "amb_28"}), polyclinicLines()},
        caseOf(polyclinic::paidWithinCost()),
        {overpaid.fires, overpaidSheet},
    });
}

Rules dentistrySheet() {
    const Rules lines{
        dentistryLines(),
        costNearPayment("стр.45a", " стр. 33+37+41\\45a не в интервале 30%-100%  ", dentistry::cost(),
                        record("stom_221")),
    };
    // The alarm stands outside `firstOf`, so no choice of case can suppress it. The cases start
    // from `allFilled`, not `anyFilled`: one unfilled field of the four is enough to pass over the
    // full run.
    return {
        dentistryOutOfAreaAlarm(),
        firstOf({
            {allFilled({"stom_221", "stom_22", "stom_21", "stom_20"}), lines},
            caseOf(dentistry::paymentWithoutVolumes()),
            caseOf(dentistry::volumesWithoutPayment()),
        }),
    };
}

// An organisation with a day hospital is not tested as an ambulance service, but for line 77.
Rules dayHospitalOrAmbulance() {
    const Rules lines{
        dayHospitalLines(),
        costNearPayment("стр.68a", " стр. 60\\68a не в интервале 30%-100%  ", record("ds_by_29"), record("ds_by_291")),
    };
    return firstOf({
        {anyFilled({"ds_by_26", "ds_by_27", "ds_by_28"}), lines},
        caseOf(day_hospital::paymentWithoutVolumes()),
        {anyFilled({"s_dom_422"}), ambulance::lineNorms()},
    });
}

}  // namespace

const Rules& submissionRules() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Rules rules{columnsAgreeBySheet(), paymentTotal(),   hospitalSheet(),
                             polyclinicSheet(),     dentistrySheet(), dayHospitalOrAmbulance()};
    return rules;
}

// The last letter of "ОПЛАТA" is Latin.
Rules paymentTotal() {
    return compare("ОШ.№1", money::paidOnAllSheets(), differsInRoubles, accounts("str_02_3"),
                   {" ОПЛАТA д.б. равна = {E} РАЗНОСТЬ = {E-V}"})
        .with(CodeSuffix::Short);
}

Rules hospitalVolumes() {
    return {
        hospital::childrensBedsAndDays(),
        compare("стр.01", record("staz_3"), differs, beds("k_kr_stac"),
                {" Строка 01 д.б. равна = {E:n}", "{V}", "{E:n}"}),
        hospital::normsOfLines6To12(),
        hospital::normsOfLine14(),
        hospital::normsOfLines8And13(),
        hospital::averageBedsAndStay(),
    };
}

Rules hospitalCosts() {
    const Texts line10{" Строка 10 д.б. равна = {E}", "{V}", "{E:n}"};
    return {
        compare("стр.10", record("staz_6"), differs, expected(like_1_53), line10),
        compare("стр.10", record("staz_7"), differs, expected(like_1_52), line10),
        compare("ИНФ.№14a", record("staz_71"), differsInRoubles, expected(like_1_51),
                {" Строка 14a д.б. равна = {E}", "{V}", "{E:n}"}),
        hospital::paidWithinCost(),
    };
}

Rules polyclinicLines() {
    return {
        polyclinic::normsOfLines17To25(), polyclinic::appealsAddUp(),    polyclinic::childrensAppeals(),
        polyclinic::normsOfLastLines(),   polyclinic::volumeTotals(),    polyclinic::childrenAndAppeals(),
        polyclinic::furtherLineNorms(),   polyclinic::costsAndPayment(),
    };
}

Rules dentistryOutOfAreaAlarm() {
    Rule rule = dentistry::outOfAreaVisits();
    // Only this copy gets the prefix. `dentistryLines` holds the same rule without it, so on a
    // filled sheet a wrong figure comes up under both wordings.
    rule.row.message.prepend("SOS !!!!!");
    return rule;
}

Rules dentistryLines() {
    return {
        lineEquals("стр.33", " Значение д.б. равна = ", record("stom_20"), expected(like_3_73)),
        dentistry::lineNorms(),
        dentistry::outOfAreaVisits(),
        normEquals("34", "норма", record("stom_22_1"), expected(like_3_57)),
        dentistry::childrensUrgentCost(),
        dentistry::costOfLine45(" Разность =  "),
        dentistry::totals(),
    };
}

// Lines 59 and 64 are reported twice.
Rules dayHospitalLines() {
    return {
        day_hospital::placesAndLineNorms(),
        lineEquals("стр.77", " Строка 77 д.б. равна = ", record("s_dom_422"), expected(like_6_14)),
        day_hospital::patientDays(),
        day_hospital::outOfAreaNorms(),
        normEquals("57", "норма", record("ds_by_28_1"), expected(like_4_21)),
        normEquals("61", "норма", record("ds_by_29_1"), expected(like_4_88)),
        normEquals("62", "норма", record("ds_by_29_2"), expected(like_4_94)),
        day_hospital::outOfAreaNorms(),
        day_hospital::stayAndCost(),
    };
}

}  // namespace ezu::summary
