/*
 * Works out the expected values of one organisation's form from the planned-volume table, driven
 * by a fixed list of lookups. setExpectedLines first zeroes all the values it is responsible for,
 * then goes through the lookups in order, finds the row for each care class and type, and
 * evaluates that row's formulas. Each result is stored at once in the caller's ExpectedValues,
 * where later formulas read it back. The order of the lookups, and of the formulas within one, is
 * therefore part of the calculation.
 */
#include "protocols/expected_lines.h"

#include <vector>

#include "db/volumes.h"

namespace ezu::protocols {
namespace {

/// A value is the sum of some fields of the row found, plus and minus values that were set before it.
struct Formula {
    // The result replaces what the value held; it is not added to it.
    Like value;
    FieldList fields;
    std::vector<Like> plus;
    std::vector<Like> minus;
};

// One row to find by care class and type, with the formulas to evaluate on it. If there is no such
// row, none of its formulas run.
struct LookUp {
    QString careClass;
    QString type;
    std::vector<Formula> formulas;
    // Marks the rows that are read only with PolyclinicRows::All. The polyclinic's "Д" row is
    // looked up twice, and only the second lookup is marked, so its hospital values are set in
    // either mode.
    bool mayBeLeftOut = false;
};

// clang-format off
/// The order matters: a later row that exists replaces the values of an earlier one, and the polyclinic's figures,
/// which include dentistry, are cleared of the dental values found before them.
const std::vector<LookUp>& lookUps() {
    using namespace care;
    // Used for two rows: the polyclinic's comes first and the hospital's replaces it where it
    // exists. Both need like_1_01 and like_1_02 from the hospital's " " row above them. With r5s
    // 10, r5u 2 and like_1_01 at 3, like_1_57 becomes 15.
    static const std::vector<Formula> childrenInHospital{
        {like_1_57, {"r5s", "r5u"}, {like_1_01}}, {like_1_72, {"r6s", "r6u"}, {like_1_02}}, {like_6_10, {"nss"}}};
    // Dental values are first set without out-of-area care and then again, with it, by the " "
    // row. The polyclinic's formulas subtract that full value and add the out-of-area part back,
    // as it is not in their own fields. For like_2_64, with pe 100, pe_u 5, like_2_91 10,
    // like_3_91 4 and like_3_73 30, the result is 100 + 5 + 10 + 4 - 30 = 89.
    static const std::vector<LookUp> table{
        {polyclinic, "И", {
            {like_6_01, {"nse"}}, {like_6_02, {"nss"}}, {like_6_06, {"nse", "nsu"}}}},
        {dentistry, "П", {
            {like_3_73, {"pe", "pe_u"}}, {like_3_51, {"ps", "ps_u"}},
            {like_3_91, {"kol_op0"}}, {like_3_41, {"sum_ing0"}}}},
        {dentistry, "Н", {
            {like_3_52, {"ne", "ne_u"}}, {like_3_53, {"ns", "ns_u"}},
            {like_3_45, {"kol_op0"}}, {like_3_46, {"sum_ing0"}}}},
        {dentistry, "О", {
            {like_3_72, {"oe", "oe_u"}}, {like_3_54, {"os", "os_u"}},
            {like_3_49, {"kol_op0"}}, {like_3_50, {"sum_ing0"}}}},
        {dentistry, " ", {
            {like_3_73, {"pe", "pe_u"}, {like_3_91}}, {like_3_51, {"ps", "ps_u"}, {like_3_41}},
            {like_3_52, {"ne", "ne_u"}, {like_3_45}}, {like_3_53, {"ns", "ns_u"}, {like_3_46}},
            {like_3_72, {"oe", "oe_u"}, {like_3_49}}, {like_3_54, {"os", "os_u"}, {like_3_50}}}},
        {dayHospital, " ", {
            {like_4_91, {"kol_op0"}}, {like_4_95, {"sum_ing0"}}, {like_4_01, {"kol_op1"}}, {like_4_02, {"sum_ing_d"}},
            {like_4_81, {"r4"}, {like_4_95}}, {like_4_83, {"r3d", "r3u"}, {like_4_91}}}},
        {hospital, " ", {
            {like_1_70, {"prinito_29", "pr_ig129"}},
            {like_1_91, {"kol_op0"}}, {like_1_95, {"sum_ing0"}}, {like_1_01, {"kol_op1"}}, {like_1_02, {"sum_ing_d"}},
            {like_1_53, {"r5s", "r5u"}, {like_1_91}}, {like_1_52, {"r6s", "r6u"}, {like_1_95}},
            {like_1_51, {"n61"}, {like_1_95}}}},
        {polyclinic, "Д", childrenInHospital},
        {hospital, "Д", childrenInHospital},
        {dentistry, "Д", {
            {like_3_01, {"kol_op0"}}, {like_3_02, {"sum_ing0"}}, {like_3_03, {"kol_op1"}}, {like_3_04, {"sum_ing_d"}},
            {like_3_05, {"kol_132"}}, {like_3_06, {"sum_ing32"}},
            {like_3_75, {"pe", "pe_u"}, {like_3_01}}, {like_3_57, {"ps", "ps_u"}, {like_3_02}},
            {like_3_55, {"ne", "ne_u"}, {like_3_05}}, {like_3_58, {"ns", "ns_u"}, {like_3_06}},
            {like_3_56, {"oe", "oe_u"}, {like_3_03}}, {like_3_59, {"os", "os_u"}, {like_3_04}}}},
        {polyclinic, "Y", {
            {like_1_71, {"r6"}}}},
        {polyclinic, "V", {
            {like_2_70, {"ps", "ps_u"}}, {like_2_46, {"ns", "ns_u"}}, {like_2_45, {"os", "os_u"}}}},
        {polyclinic, "П", {
            {like_2_15, {"kol_op1"}}, {like_2_16, {"sum_ing_d"}}, {like_2_91, {"kol_op0"}}, {like_2_95, {"sum_ing0"}},
            {like_2_64, {"pe", "pe_u"}, {like_2_91, like_3_91}, {like_3_73}},
            {like_2_51, {"ps", "ps_u"}, {like_2_95, like_3_41}, {like_3_51}},
            {like_2_66, {"prinito_32", "pr_ig132"}}, {like_1_65, {"prinito_29", "pr_ig129"}},
            {like_4_82, {"prinito_34", "pr_ig134"}}}},
        {polyclinic, "Н", {
            {like_2_92, {"kol_op0"}}, {like_2_72, {"sum_ing0"}}, {like_2_20, {"kol_op1"}}, {like_2_21, {"sum_ing_d"}},
            {like_2_52, {"ns", "ns_u"}, {like_2_72, like_3_46}, {like_3_53}},
            {like_2_53, {"ne", "ne_u"}, {like_2_92, like_3_45}, {like_3_52}},
            {like_2_41, {"prinito_32", "pr_ig132"}}}},
        {polyclinic, "О", {
            {like_2_17, {"kol_op1"}}, {like_2_18, {"sum_ing_d"}}, {like_2_62, {"kol_op0"}}, {like_2_94, {"sum_ing0"}},
            {like_2_68, {"oe", "oe_u"}, {like_2_62, like_3_49}, {like_3_72}},
            {like_2_54, {"os", "os_u"}, {like_2_94, like_3_50}, {like_3_54}},
            {like_2_42, {"prinito_32", "pr_ig132"}}}, true},
        {polyclinic, "Д", {
            {like_2_55, {"pe", "pe_u"}, {like_2_15, like_3_01}, {like_3_75}},
            {like_2_56, {"ps", "ps_u"}, {like_2_16, like_3_02}, {like_3_57}},
            // Urgent care subtracts the dentistry of all ages, as the regional calculation does.
            {like_2_69, {"ne", "ne_u"}, {like_2_20, like_3_05}, {like_3_52}},
            {like_2_71, {"ns", "ns_u"}, {like_2_21, like_3_06}, {like_3_53}},
            {like_2_57, {"oe", "oe_u"}, {like_2_17, like_3_03}, {like_3_56}},
            {like_2_58, {"os", "os_u"}, {like_2_18, like_3_04}, {like_3_59}},
            {like_4_87, {"r3d", "r3u"}, {like_4_01}}, {like_4_88, {"r4"}, {like_4_02}},
            {like_6_04, {"se", "seu"}}}, true},
        {polyclinic, " ", {
            {like_6_14, {"ss", "ssu"}, {like_6_02}}}},
    };
    return table;
}

// No formula sets these. Other protocols write some of them, such as the bed counts in like_4_84
// and like_4_85, and without this list those would linger beside the new form's values.
constexpr Like onlyCleared[] = {
    like_2_43, like_2_44, like_3_42, like_3_43, like_3_44, like_3_47, like_3_48, like_3_60, like_4_70, like_4_71,
    like_4_84, like_4_85, like_4_86, like_4_94, like_6_03, like_6_05, like_6_07, like_6_08, like_6_09, like_6_11,
    like_6_12, like_6_13};
// clang-format on

void clear(ExpectedValues& like) {
    for (const Like name : onlyCleared) like[name] = 0;
    // Covers the lookups that may be left out too, so a skipped or missing row gives 0 and not the
    // previous form's value. A value named by several formulas is simply zeroed more than once.
    for (const LookUp& lookUp : lookUps()) {
        for (const Formula& formula : lookUp.formulas) like[formula.value] = 0;
    }
}

// Reads the plus and minus values as they stand at this moment. One whose own row was not found
// counts as 0, because everything was cleared beforehand.
Decimal evaluate(const Formula& formula, const Record& row, const ExpectedValues& like) {
    Decimal result = row.sum(formula.fields);
    for (const Like name : formula.plus) result += like[name];
    for (const Like name : formula.minus) result -= like[name];
    return result;
}

}  // namespace

void setExpectedLines(ExpectedValues& like, const Table& volumes, const QString& code, PolyclinicRows rows) {
    clear(like);
    for (const LookUp& lookUp : lookUps()) {
        if (lookUp.mayBeLeftOut && rows != PolyclinicRows::All) continue;
        const Record row = classRow(volumes, code, lookUp.careClass, lookUp.type);
        // The values keep what they have: 0, or the result of an earlier row that sets the same
        // ones.
        if (!row) continue;
        // Storing each result before the next formula runs lets a row build on itself: the
        // hospital's like_1_53 adds like_1_91, set from the same row just before.
        for (const Formula& formula : lookUp.formulas) like[formula.value] = evaluate(formula, row, like);
    }
}

}  // namespace ezu::protocols
