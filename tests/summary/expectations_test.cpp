/*
 * Tests the values that an organisation's form is expected to show, worked out from its plan rows,
 * department rows and statistics. The helpers store rows for the organisation in code, and each
 * check works the values out afresh, so a test can add rows and check again. The figures differ in
 * magnitude, which lets a wrong total point to the row that slipped in or out.
 */
#include "summary/expectations.h"

#include "support/installation.h"
#include "support/testing.h"

namespace ezu::summary {
namespace {

struct Expectations : FundTest {
    void plan(const QString& careClass, const QString& type, std::initializer_list<FieldValue> figures) {
        setFields(addRow(db.st_nr_s, {{"n4", code}, {"otd_cod", careClass}, {"otd_type", type}}), figures);
    }

    void department(Table& table, const QString& number, const QString& category,
                    std::initializer_list<FieldValue> figures) {
        setFields(addRow(table, {{"n4", code}, {"otd", number}, {"kateg", category}}), figures);
    }

    void planOutpatientCare() {
        plan("118", "П", {{"pe", 1}, {"ps", 2}, {"kol_op0", 3}, {"sum_ing0", 4}});
        plan("118", "Н", {{"ne", 5}, {"ns", 6}, {"kol_op0", 7}, {"sum_ing0", 8}});
        plan("118", "О", {{"oe", 9}, {"os", 10}, {"kol_op0", 11}, {"sum_ing0", 12}});
        plan("  1", "П", {{"pe", 1000}, {"ps", 2000}, {"kol_op0", 100}, {"sum_ing0", 200}, {"kol_op1", 10}});
        plan("  1", "Н", {{"ne", 3000}, {"ns", 4000}, {"kol_op0", 300}, {"sum_ing0", 400}, {"sum_ing_d", 20}});
        plan("  1", "О", {{"oe", 5000}, {"os", 6000}, {"kol_op0", 500}, {"sum_ing0", 600}, {"kol_op1", 30}});
        plan("  1", "Д", {{"pe", 700}, {"ps", 710}, {"ne", 720}, {"ns", 730}, {"oe", 740}, {"os", 750}, {"r3d", 8}});
    }

    void expectValues(const std::map<Like, Decimal>& values) {
        const ExpectedValues like = expectedValuesOf(db, code);
        for (const auto& [name, value] : values) EXPECT_EQ(like[name], value) << "value number " << name;
    }

    // The helpers read this when they are called, so a new code moves later rows and checks to
    // another organisation while the earlier rows stay in the tables.
    QString code = "57";
};

TEST_F(Expectations, PolyclinicIsItsRowsWithoutDentistry) {
    planOutpatientCare();
    // Without a dental row of blank type the dental figures come from the rows by type: like_3_73
    // is 1, and like_2_64 is 1000 + 100 - 1 = 1099.
    expectValues({{like_3_73, 1}, {like_3_53, 6}, {like_3_94, 12}, {like_2_64, 1099}, {like_2_55, 710}});

    plan("118", " ",
         {{"pe", 50}, {"ps", 60}, {"ne", 70}, {"ns", 80}, {"oe", 90}, {"os", 95}, {"n57", 5}, {"sum_ing0", 1}});
    plan("118", "Д", {{"pe", 21}, {"ns", 22}, {"oe", 23}, {"kol_op0", 1}, {"sum_ing32", 2}, {"kol_op1", 3}});
    plan("  2", " ", {{"kol_op1", 2}});
    // The row of blank type now gives the base: like_3_73 is 50 + 3 = 53, and like_2_64 drops to
    // 1100 - 53 = 1047. For types Н and О the deduction leaves out kol_op0 and sum_ing0, so
    // like_2_53 is 3300 - 70 = 3230 although like_3_52 is 77.
    expectValues({{like_3_73, 53},   {like_3_51, 64},   {like_3_52, 77},   {like_3_53, 88},   {like_3_72, 101},
                  {like_3_54, 107},  {like_3_94, 171},  {like_3_75, 22},   {like_3_58, 24},   {like_3_56, 26},
                  {like_2_64, 1047}, {like_2_51, 2136}, {like_2_53, 3230}, {like_2_52, 4320}, {like_2_68, 5410},
                  {like_2_54, 6505}, {like_2_55, 689},  {like_2_69, 643},  {like_2_71, 664},  {like_2_57, 747},
                  {like_4_87, 10},   {like_3_71, 6}});
}

TEST_F(Expectations, SomeCodesHaveRulesOfTheirOwn) {
    code = "r4";
    planOutpatientCare();
    // For r4 the polyclinic row of type Д counts as dentistry: its 700 goes to like_3_75 and is
    // taken off in like_2_55, 700 + 10 - 700 = 10.
    expectValues({{like_3_75, 700}, {like_3_59, 750}, {like_2_55, 10}});

    code = "n2";
    planOutpatientCare();
    // For n2 the polyclinic rows of types О and Д give nothing, although they hold 5000 and 700.
    expectValues({{like_2_64, 1099}, {like_2_68, 0}, {like_2_55, 0}, {like_4_87, 0}, {like_3_75, 0}});
}

TEST_F(Expectations, StatisticsAndOutOfAreaCareAreAdded) {
    // These fields hold text: leading blanks do not hinder the reading of 12.5, and a word counts
    // as 0.
    addRow(db.stat_1, {{"kod", "57"}, {"r9", "   12.5"}, {"r3", "нет"}, {"w11", 4}});
    department(db.lpu_otd_138, "138", "Д", {{"n146", 1}, {"n260", 10}});
    department(db.lpu_otd_138, "1-У", "Д", {{"n146", 2}, {"n260", 20}});
    department(db.lpu_otd_248, "249", " ", {{"n56", 3}, {"n54", 30}});
    department(db.lpu_otd_248, "350", " ", {{"n56", 4}});
    department(db.lpu_otd_248, "350", "Д", {{"n56", 900}});
    plan("  1", " ", {{"kol_2_38d", 100}, {"n57", 70}, {"sum_ing0", 7}});
    plan("  1", "И", {{"nse", 2}, {"nss", 25}});
    plan("  3", " ", {{"r5s", 140}, {"kol_op0", 14}, {"kol_op1", 1}, {"kol_1_50", 200}});
    // A second row of the same class and type is ignored: like_1_53 is 140 + 14 = 154, with no
    // trace of the 999.
    plan("  3", " ", {{"r5s", 999}});
    plan("  3", "Д", {{"r5s", 40}, {"r5u", 5}, {"nss", 6}});
    plan("  4", " ", {{"nse", 50}, {"sss", 500}});
    expectValues({{like_1_67, 12.5_d},
                  {like_2_21, 0},
                  {like_2_29, 103},
                  {like_2_30, 10},
                  {like_1_70, 207},
                  {like_4_82, 30},
                  {like_2_61, 77},
                  {like_1_53, 154},
                  {like_1_57, 46},
                  {like_6_10, 6},
                  {like_6_03, 52},
                  {like_6_07, 52},
                  {like_6_14, 525},
                  {like_6_05, 4}});
}

}  // namespace
}  // namespace ezu::summary
