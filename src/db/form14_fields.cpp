/*
 * Defines which fields make up the form and in what order. The layout lists are written out by
 * name; `lines` joins them with the money lines, and the section lists are filtered from `lines`
 * by prefix. Most lists are built once, on first use, and then shared by reference, and one list
 * obtains another by calling its function, which settles the order of construction. The two
 * functions at the end write totals into a record.
 */
#include "db/form14_fields.h"

#include <algorithm>
#include <array>

#include "db/grid_cells.h"

namespace ezu::form14 {
namespace {

// Keeps the order of `lines`, which runs layout by layout: the section starts with its eight-sheet
// fields, and later additions follow, whatever their line numbers. A field that matches no prefix
// falls into no section, so a new prefix has to be added to one of the callers.
FieldList linesOf(std::initializer_list<std::string_view> prefixes) {
    FieldList section;
    for (const FieldName line : lines()) {
        const auto begins = [&](std::string_view prefix) { return line.view().starts_with(prefix); };
        if (std::ranges::any_of(prefixes, begins)) section.push_back(line);
    }
    return section;
}

FieldList outOfAreaDayHospitals(int column) {
    return numberedCells("ds_by", {46, 47}, column) + numberedCells("ds_by", {50, 68}, column);
}

}  // namespace

const FieldList& header() {
    static const auto fields =
        fieldsNamed("lpu_name adr_poh lpu_cod kvart mes_0 lpu_par god_0 data_ras tfoms_0 tfoms_par");
    return fields;
}

const FieldList& signatures() {
    static const auto fields = fieldsNamed("ruk_0 bux_0 otv_0 datsos_0 telef_0 dolh_0");
    return fields;
}

const FieldList& hospitalLines() {
    static const auto fields = linesOf({"staz_"});
    return fields;
}

const FieldList& polyclinicLines() {
    static const auto fields = linesOf({"amb_"});
    return fields;
}

const FieldList& dentistryLines() {
    static const auto fields = linesOf({"stom_"});
    return fields;
}

const FieldList& dayHospitalLines() {
    static const auto fields = linesOf({"ds_by_", "ds_apy_"});
    return fields;
}

const FieldList& homeHospitalLines() {
    static const auto fields = linesOf({"s_dom_"});
    return fields;
}

const FieldList& otherInstitutionLines() {
    static const auto fields = linesOf({"dr_yh_", "sam_"});
    return fields;
}

// These names carry no section prefix, so the section lists pass them over. Together with those
// lists they account for the 180 fields of `lines`.
const FieldList& moneyLines() {
    static const auto fields =
        fieldsNamed("kol_obr_1 opl_tr_1 pr_bpl_1 nah_opl_1 stm_med_1 stm_prp_1 stm_min_1 ost_nah_p ost_kon_p");
    return fields;
}

// Includes results as well as entries: `stom_222` to `stom_224` are written by `totalDentistry`,
// and `s_dom_422` to `s_dom_425` by `totalDayHospitals`.
const FieldList& eightSheetLines() {
    static const auto fields = fieldsNamed(R"(
        staz_1 staz_2 staz_3 staz_4 staz_5 staz_6 staz_7 staz_71 staz_72
        amb_8 amb_9 amb_10 amb_11 amb_12 amb_13 amb_14 amb_15 amb_16 amb_17 amb_171
        stom_18 stom_19 stom_20 stom_21 stom_22 stom_221 stom_222 stom_223 stom_224
        ds_by_23 ds_by_24 ds_by_25 ds_by_26 ds_by_27 ds_by_28 ds_by_29 ds_by_291
        ds_apy_30 ds_apy_31 ds_apy_32 ds_apy_33 ds_apy_34 ds_apy_35 ds_apy_36 ds_apy_361
        s_dom_37 s_dom_38 s_dom_39 s_dom_40 s_dom_41 s_dom_42 s_dom_421 s_dom_422 s_dom_423 s_dom_424 s_dom_425
        dr_yh_43 sam_44 sam_45)");
    return fields;
}

const FieldList& olderLayoutLines() {
    static const auto fields = fieldsNamed(R"(
        staz_02 staz_04 staz_06 staz_09 staz_11
        amb_14_0 amb_16_0 amb_18 amb_23 amb_24 amb_27 amb_28
        stom_31 stom_33 stom_35
        ds_by_40 ds_by_44 ds_by_46
        dr_yh_481 dr_yh_482 dr_yh_483 dr_yh_484 dr_yh_485 dr_yh_49 dr_yh_50 dr_yh_51)");
    return fields;
}

// A field added here also enters `lines`, `allFields` and the section of its prefix, but not
// `baseFields`, so the older exchange formats keep their shape.
const FieldList& currentLayoutLines() {
    static const auto fields = fieldsNamed(R"(
        staz_4_1 staz_5_1 staz_5_2 staz_6_1 staz_6_2 staz_7_1 staz_7_2 staz_7_3
        amb_23_1 amb_23_2 amb_23_3 amb_27_1 amb_27_2 amb_27_3 amb_17_1 amb_17_2 amb_17_3
        stom_35_1 stom_35_2 stom_35_3 stom_22_1 stom_22_2 stom_22_3
        ds_by_27_1 ds_by_27_2 ds_by_28_1 ds_by_28_2 ds_by_29_1 ds_by_29_2 ds_by_29_3
        dr_yh_50_1 dr_yh_60 dr_yh_60_1 dr_yh_60_2 dr_yh_70 dr_yh_70_1 dr_yh_70_2
        s_dom_45_1 s_dom_45_2 s_dom_46 s_dom_46_1 s_dom_46_2 s_dom_46_3)");
    return fields;
}

const FieldList& laterLayoutLines() {
    static const auto fields = fieldsNamed(R"(
        staz_8_4 staz_8_6 staz_13_4 staz_13_6
        amb_16_6 amb_17_4 amb_17_6 amb_22_6 amb_23_4 amb_24_6 amb_25_6 amb_26_6
        amb_28_1 amb_28_2 amb_28_3 amb_28_4 amb_28_5 amb_28_6 amb_29_6 amb_30_6 amb_31_6 amb_32_6
        stom_37_4 stom_37_6 stom_38_4 stom_38_6 stom_39_4 stom_39_6 stom_40_4 stom_40_6
        stom_41_4 stom_41_6 stom_42_4 stom_42_6 stom_43_4 stom_43_6 stom_44_4 stom_44_6
        ds_by_27_3 ds_by_28_3 ds_by_29_4
        s_dom_46_4 s_dom_46_5)");
    return fields;
}

// The order matters beyond this list, because the section lists inherit it and `allFields` ends
// with the same sequence. A name entered in two of the parts would appear twice.
const FieldList& lines() {
    static const auto fields =
        eightSheetLines() + moneyLines() + olderLayoutLines() + currentLayoutLines() + laterLayoutLines();
    return fields;
}

const FieldList& baseFields() {
    static const auto fields =
        header() + signatures() + FieldList{"pr"} + eightSheetLines() + moneyLines() + olderLayoutLines();
    return fields;
}

const FieldList& allFields() {
    static const auto fields = baseFields() + currentLayoutLines() + laterLayoutLines();
    return fields;
}

// Runs section by section: `staz_n`, `staz_pe` and so on to `staz_z`, then `a_p_n`. The list is
// built anew on each call.
FieldList plannedSectionTotals() {
    FieldList totals;
    for (const std::string section : {"staz", "a_p", "a_o", "a_n", "stom", "ds_by", "s_dom"}) {
        for (const char* total : {"_n", "_pe", "_isk", "_po", "_pr", "_in", "_z"}) totals.push_back(section + total);
    }
    return totals;
}

// The cells add up to 10 + 10 for `staz`, 18 + 18 for `amb` and 3 × 21 for `ds_by`, 119 in all.
// Some names, such as `amb_17_6`, also occur in `lines`, so a name alone does not tell which
// record it belongs to.
const FieldList& outOfAreaLines() {
    static const auto fields = numberedCells("staz", {5, 14}, 6) + numberedCells("staz", {5, 9}, {8, 9}) +
                               numberedCells("amb", {15, 32}, 6) + numberedCells("amb", {15, 32}, 9) +
                               outOfAreaDayHospitals(7) + outOfAreaDayHospitals(8) + outOfAreaDayHospitals(9);
    return fields;
}

const FieldList& structureCounts() {
    static const auto fields = fieldsNamed(R"(
        staz_1 staz_02 staz_2 staz_04
        amb_8 amb_14_0 amb_10 amb_12 amb_9 amb_16_0 amb_11 amb_18
        stom_18 stom_31 stom_19 stom_33
        ds_by_23 ds_by_24 ds_by_40
        dr_yh_43 dr_yh_481 dr_yh_482
        s_dom_37 s_dom_38 s_dom_39)");
    return fields;
}

// Subtracts two whole sections; of their fields, the six that `structureCounts` contains drop out,
// 25 - 6 = 19.
const FieldList& handedOutStructureCounts() {
    static const auto fields = without(structureCounts(), otherInstitutionLines() + homeHospitalLines());
    return fields;
}

// The groups have the same sizes and order as in `structureCounts`: `st_03` stands where `staz_2`
// does, and `in_93` where `s_dom_37` does. A change to one list needs the same change at the same
// place in the other.
const FieldList& reportedStructureCounts() {
    static const auto fields = fieldsNamed(R"(
        st_01 st_02 st_03 st_04
        pol_21 pol_22 pol_23 pol_24 pol_25 pol_26 pol_27 pol_28
        stm_47 stm_48 stm_49 stm_50
        ds_61 ds_62 ds_63
        san_78 san_79 san_80
        in_93 in_94 in_95)");
    return fields;
}

// `table` counts from 1. Any number outside 1 to 4 makes `at` throw `std::out_of_range`, 0
// included, since -1 becomes a huge index.
const FieldList& comparedLines(int table) {
    static const std::array tables{
        fieldsNamed(R"(staz_1 staz_02 staz_2 staz_04 staz_3 staz_06 staz_4 staz_4_1 staz_5 staz_09 staz_5_1 staz_5_2
                       staz_6 staz_11 staz_6_1 staz_6_2 staz_7 staz_7_1 staz_7_2 staz_7_3 staz_71)"),
        fieldsNamed(R"(amb_8 amb_14_0 amb_10 amb_12 amb_9 amb_16_0 amb_11 amb_18 amb_13 amb_14 amb_23 amb_23_1
                       amb_23_2 amb_23_3 amb_24 amb_15 amb_16 amb_27 amb_27_1 amb_27_2 amb_27_3 amb_28 amb_17
                       amb_17_1 amb_17_2 amb_17_3 amb_171)"),
        fieldsNamed(R"(ds_by_23 ds_by_24 ds_by_40 ds_by_25 ds_by_26 ds_by_27 ds_by_44 ds_by_27_1 ds_by_27_2 ds_by_28
                       ds_by_46 ds_by_28_1 ds_by_28_2 ds_by_29 ds_by_29_1 ds_by_29_2 ds_by_29_3 ds_by_291)"),
        fieldsNamed(R"(stom_18 stom_31 stom_19 stom_33 stom_20 stom_35 stom_35_1 stom_35_2 stom_35_3 stom_21 stom_22
                       stom_22_1 stom_22_2 stom_22_3 stom_221)"),
    };
    return tables.at(static_cast<size_t>(table - 1));
}

// Appends `a` and shortens the prefix if the name then exceeds ten characters: `ds_by_27_1` would
// become eleven long and turns into `ds_b_27_1a`, while `ds_by_291a` has exactly ten and stays. A
// long name with another prefix is returned uncut.
FieldName basicProgrammeColumn(FieldName line) {
    constexpr int longestName = 10;
    QString name = line.text() + 'a';
    if (name.size() > longestName) name.replace("ds_by_", "ds_b_");
    return name;
}

// Adds the polyclinic's figures to those of dentistry: 700 in `amb_17` and 300 in `stom_22` give
// 1000 in `stom_223`. The totals do not follow later changes, so this has to run after the fields
// it reads are final.
void totalDentistry(const Record& record) {
    record.set("stom_222", record.sum({"amb_13", "amb_15", "stom_20"}));
    record.set("stom_223", record.sum({"amb_17", "stom_22"}));
    record.set("stom_224", record.sum({"amb_171", "stom_221"}));
}

// None of the totals feeds another, so the order of the four steps is free. `s_dom_421` is an
// input here, despite its place next to the totals.
void totalDayHospitals(const Record& record) {
    record.set("s_dom_422", record.sum({"ds_by_27", "ds_apy_34", "s_dom_40"}));
    record.set("s_dom_423", record.sum({"ds_by_28", "ds_apy_35", "s_dom_41"}));
    record.set("s_dom_424", record.sum({"ds_by_29", "ds_apy_36", "s_dom_42"}));
    record.set("s_dom_425", record.sum({"ds_by_291", "ds_apy_361", "s_dom_421"}));
}

}  // namespace ezu::form14
