/*
 * Builds the rules that compare the total column with the basic programme column. Two tables tie
 * printed line numbers to fields and serve both styles of report: firstDifferingLine makes a
 * message for each line, while fieldsOf joins all the lines under one message. A field added to a
 * table therefore reaches both.
 */
#include "checks/column_rules.h"

#include "checks/rule_shapes.h"

namespace ezu::checks {
namespace {

struct Line {
    const char* number;
    FieldList fields;
};

using Lines = std::vector<Line>;

const Lines polyclinicLines{
    {"15", {"amb_13", "amb_17"}},
    {"16", {"amb_14", "amb_16_6"}},
    {"18", {"amb_23", "amb_17_1"}},
    {"20", {"amb_23_1", "amb_17_2"}},
    {"21", {"amb_23_2", "amb_17_3"}},
    {"19", {"amb_23_3", "amb_17_4"}},
    {"17", {"amb_23_4", "amb_17_6"}},
    {"22", {"amb_15", "amb_22_6"}},
    {"23", {"amb_16", "amb_27_3"}},
    {"24", {"amb_27", "amb_24_6"}},
    {"25", {"amb_27_1", "amb_25_6"}},
    {"26", {"amb_27_2", "amb_26_6"}},
    {"27", {"amb_28", "amb_24"}},
    {"28", {"amb_28_1", "amb_28_6"}},
    {"29", {"amb_28_2", "amb_29_6"}},
    {"30", {"amb_28_3", "amb_30_6"}},
    {"31", {"amb_28_4", "amb_31_6"}},
    {"32", {"amb_28_5", "amb_32_6"}},
    {"32a", {"amb_171"}},
};

const Lines dentistryLines{
    {"33", {"stom_20", "stom_22"}},     {"34", {"stom_35", "stom_22_1"}},
    {"35", {"stom_35_1", "stom_22_2"}}, {"36", {"stom_35_2", "stom_22_3"}},
    {"37", {"stom_37_4", "stom_37_6"}}, {"38", {"stom_38_4", "stom_38_6"}},
    {"39", {"stom_39_4", "stom_39_6"}}, {"40", {"stom_40_4", "stom_40_6"}},
    {"41", {"stom_41_4", "stom_41_6"}}, {"42", {"stom_42_4", "stom_42_6"}},
    {"43", {"stom_43_4", "stom_43_6"}}, {"44", {"stom_44_4", "stom_44_6"}},
    {"45", {"stom_21", "stom_35_3"}},   {"45a", {"stom_221"}},
};

const FieldList hospitalFields = fieldsNamed(R"(
    staz_3 staz_06 staz_4 staz_4_1 staz_5 staz_09 staz_5_1 staz_8_4 staz_5_2 staz_6 staz_11 staz_6_1 staz_13_4
    staz_6_2 staz_7 staz_7_1 staz_7_2 staz_13_6 staz_7_3 staz_71)");

const FieldList dayHospitalFields = fieldsNamed(R"(
    ds_by_24 ds_by_25 ds_by_26 ds_by_27 ds_by_27_1 ds_by_27_2 ds_by_27_3 ds_by_28 ds_by_28_1 ds_by_28_2 ds_by_28_3
    ds_by_29 ds_by_29_1 ds_by_29_2 ds_by_29_3 ds_by_29_4 ds_by_291 ds_by_40 ds_by_44 ds_by_46
    ds_apy_34 ds_apy_35 ds_apy_36 ds_apy_361)");

const FieldList ambulanceFields = fieldsNamed(R"(
    s_dom_421 s_dom_422 s_dom_423 s_dom_424 s_dom_425 s_dom_45_1 s_dom_45_2 s_dom_46 s_dom_46_1 s_dom_46_2
    s_dom_46_3 s_dom_46_4 s_dom_46_5 dr_yh_70_2)");

FieldList fieldsOf(const Lines& lines) {
    FieldList fields;
    for (const Line& line : lines) fields = std::move(fields) + line.fields;
    return fields;
}

Rules firstDifferingLine(const Lines& lines) {
    std::vector<Case> cases;
    for (const Line& line : lines) {
        const QString message = QString("Строка %1 'ВСЕГО' не равны 'Баз.ОМС'").arg(line.number);
        cases.push_back(caseOf(columnsAgree(message, line.fields)));
    }
    return firstOf(cases);
}

Rules hospitalAgrees() {
    return columnsAgree("Столбец 'ВСЕГО' стр.01-14 не равны Столбец 'Баз.ОМС' стр.01-14", hospitalFields);
}

Rules outpatientSheetsAgree() {
    return {
        columnsAgree("Столбец 'ВСЕГО' стр.15-32 не равны Столбец 'Баз.ОМС' стр.15-32", fieldsOf(polyclinicLines)),
        columnsAgree("Столбец 'ВСЕГО' стр.33-45 не равны Столбец 'Баз.ОМС' стр.33-45", fieldsOf(dentistryLines)),
    };
}

// These say "меньше", but a difference either way is an error.
Rules lastSheetsAgree() {
    return {
        columnsAgree("Столбец 'ВСЕГО' стр.46-66  меньше Столбец 'Баз.ОМС' стр.46-66", dayHospitalFields),
        columnsAgree("Столбец 'ВСЕГО' стр.69-81  меньше Столбец 'Баз.ОМС' стр.69-81", ambulanceFields),
    };
}

}  // namespace

// Gives five rows at most: one for the hospital, one for each line table and two for the last
// sheets.
Rules columnsAgreeByLine() {
    return {hospitalAgrees(), firstDifferingLine(polyclinicLines), firstDifferingLine(dentistryLines),
            lastSheetsAgree()};
}

Rules columnsAgreeBySheet() {
    return {hospitalAgrees(), outpatientSheetsAgree(), lastSheetsAgree()};
}

// The day hospital rule is written out here, not taken from lastSheetsAgree, because that brings
// the ambulance fields with it and words the message differently.
Rules columnsAgreeOnFundForm() {
    return {hospitalAgrees(), outpatientSheetsAgree(),
            columnsAgree("Столбец 'ВСЕГО' стр.46-66 не равны Столбец 'Баз.ОМС' стр.46-66", dayHospitalFields)};
}

}  // namespace ezu::checks
