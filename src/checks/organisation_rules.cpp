/*
 * Puts together the rule lists of an organisation's form from the shared sheet rules and from
 * rules built here. The order of entries is the order of the findings. Entries in a list do not
 * exclude each other, so one wrong field can give several findings. The hospital and polyclinic
 * lists are returned without a condition, while `remainingSheets` lets a sheet's rules run only
 * when certain of its fields are filled.
 */
#include "checks/organisation_rules.h"

#include "checks/rule_shapes.h"
#include "checks/sheet_rules.h"
#include "db/grid_cells.h"

namespace ezu::checks::organisation {
namespace {

Rules hospitalOutOfArea() {
    Rules rules;
    for (const QString line : {"05", "06", "07", "08", "09"}) {
        // "05" gives the field staz_05_9 and the tag стр.05(9). The line numbers are kept as text
        // because the leading zero is part of the field name.
        const FieldName cost = QString("staz_%1_9").arg(line);
        rules += lineEquals(QString("стр.%1(9)").arg(line), QString(" Строка %1(9) д.б. равна = ").arg(line),
                            outOfArea(cost), outOfAreaNorm(cost));
    }
    return rules;
}

/// The columns of one out-of-area line equal the fund's. The message lists the fund's figures.
Rule outOfAreaLine(const char* sheet, int line, const std::vector<int>& columns, const QString& shown,
                   const QString& wanted) {
    FieldList fields;
    QString message = QString(" Строка %1(6-9) д.б. равна = ").arg(line);
    for (const int column : columns) {
        fields.emplace_back(numberedCell(sheet, line, column));
        // The size is read after the field is added, so placeholders count from 1 in column order:
        // {6, 9} gives {E1} for column 6 and {E2} for column 9.
        message += QString("{E%1}").arg(fields.size());
    }
    return compare(QString("стр.%1(6-9)").arg(line), outOfArea(fields), differsInAnyTerm, outOfAreaNorm(fields),
                   {message, shown, wanted});
}

Rules polyclinicOutOfArea() {
    Rules rules;
    // A difference in either column fires the rule, but the row's two values are the column 6
    // pair; the fund's column 9 appears in the message.
    for (int line = 15; line <= 32; ++line) rules += outOfAreaLine("amb", line, {6, 9}, "{V1}", "{E1}");
    return rules;
}

// Both values of these rows are the fund's: its columns 9 and 8.
Rules dayHospitalOutOfArea() {
    Rules rules;
    // Column 9 is second in {8, 9} but third in {7, 8, 9}, hence {E2} here and {E3} in the next
    // loop. Change a column list and its placeholders together.
    for (const int line : {46, 47, 65, 66, 67, 68}) rules += outOfAreaLine("ds_by", line, {8, 9}, "{E2}", "{E1}");
    for (int line = 50; line <= 64; ++line) rules += outOfAreaLine("ds_by", line, {7, 8, 9}, "{E3}", "{E2}");
    return rules;
}

Rules hospitalCompleteness() {
    Rules rules;
    for (const Rule& rule : hospital::missingLines()) rules += rule;
    return {
        rules,
        hospital::costWithoutVolumes(),
        flag("Лист №1", allFilled({"staz_71", "staz_7"}) && anyEmpty({"staz_6", "staz_5"}),
             " Незаполнены строки 05;10 "),
        hospital::volumesWithoutCost(),
    };
}

Rules dentistrySheet() {
    const Condition volumesGiven = anyFilled({"stom_21", "stom_20"});
    // `lineNorms` compares stom_20 with like_3_73 as well, so a wrong value is reported twice:
    // here with a tag and there without one.
    return {
        lineEquals("стр.33", " Значение д.б. равно = ", record("stom_20"), expected(like_3_73)),
        dentistry::outOfAreaVisits(),
        normEquals("34", "сумм", record("stom_22_1"), expected(like_3_57)),
        dentistry::costOfLine45("Разность = "),
        dentistry::childrensUrgentCost(),
        dentistry::totals(),
        dentistry::lineNorms(),
        dentistry::paymentWithoutVolumes(),
        flag("Лист №3", allFilled({"stom_221", "stom_22"}) && anyEmpty({"stom_21", "stom_20"}),
             " Незаполнены строки 33;37;45; "),
        dentistry::volumesWithoutPayment(),
        flag("Лист №3", anyEmpty({"stom_221", "stom_22"}) && volumesGiven,
             " Предупреждение(но не ошибка)-3, Незаполнена строка 45a;33"),
    };
}

Rules dayHospitalSheet() {
    return {
        day_hospital::placesAndLineNorms(),
        day_hospital::patientDays(),
        day_hospital::outOfAreaNorms(),
        day_hospital::stayAndCost(),
        lineEqualsTrimmed("стр.57", " стр. 57 не равна =", record("ds_by_28_1"), expected(like_4_21)),
        lineEqualsTrimmed("стр.61", " стр. 61 не равна =", record("ds_by_29_1"), expected(like_4_88)),
        lineEqualsTrimmed("стр.62", " стр. 62 не равна =", record("ds_by_29_2"), expected(like_4_94)),
        dayHospitalOutOfArea(),
    };
}

}  // namespace

Rules hospitalNorms() {
    return {hospital::normsOfLines8And13(), hospital::normsOfLine14(), hospital::normsOfLines6To12()};
}

Rules hospitalLines() {
    // In the rule with `quoting`, prinito and kol_op0 only supply {Q1} and {Q2} for the text of
    // the wanted value. The test itself compares staz_6 with like_1_53.
    return {
        compare("стр.01", record("staz_3"), differs, beds("k_kr_stac"),
                {" Строка 01 д.б. равна = {E:n}", "{V:n}", "{E:n}"}),
        hospital::averageBedsAndStay(),
        hospital::bedDaysGivenWithBeds(),
        hospitalOutOfArea(),
        hospital::childrensBedsAndDays(),
        compare("стр.10", record("staz_6"), differs, expected(like_1_53),
                {" Строка 10 д.б. равна = {E}", "{V:n}", "{Q1:n} + {Q2:n}"})
            .quoting(hospitalPlan("prinito", "kol_op0")),
        lineEquals("стр.10", " Строка 10 д.б. равна = ", record("staz_7"), expected(like_1_52)),
        hospitalPaymentAsExpected(),
        hospital::paidWithinCost(),
        hospitalCompleteness(),
    };
}

Rule hospitalPaymentAsExpected() {
    return lineEquals("ИНФ.№14a", " Строка 14a д.б. равна = ", record("staz_71"), expected(like_1_51));
}

Rules polyclinicSheet() {
    return {
        polyclinic::volumeTotals(),    polyclinic::furtherLineNorms(),   polyclinic::childrenAndAppeals(),
        polyclinic::costsAndPayment(), polyclinic::paidWithinCost(),     polyclinic::paidWithinCostWithDentistry(),
        polyclinic::completeness(),    polyclinic::normsOfLines17To25(), polyclinic::childrensAppeals(),
        polyclinic::appealsAddUp(),    polyclinic::normsOfLastLines(),   polyclinicOutOfArea(),
    };
}

Rules remainingSheets() {
    // The day hospital cases exclude each other. If ds_by_26, ds_by_27 or ds_by_28 is filled, the
    // whole sheet is tested; otherwise just the rule about payment without volumes can fire. Their
    // order matters, because the first case that holds wins.
    return {
        onlyIf(anyFilled({"stom_22", "stom_21", "stom_20"}), dentistrySheet()),
        firstOf({
            {anyFilled({"ds_by_26", "ds_by_27", "ds_by_28"}), dayHospitalSheet()},
            caseOf(day_hospital::paymentWithoutVolumes()),
        }),
        onlyIf(anyFilled({"s_dom_46", "s_dom_422"}), ambulance::lineNorms()),
    };
}

}  // namespace ezu::checks::organisation
