/*
 * Runs the regional calculation on a new fund installation and compares the tables, message boxes
 * and session state it leaves with totals worked out by hand. The tests fill source tables with
 * small figures and often mix in rows of 1000 that would spoil a total if they were counted. Most
 * go through calculate(), which also records whether the period was accepted, and several do so
 * twice to catch totals that grow on a repeated run. The last test uses attempt() instead, because
 * there a failure is the expected result.
 */
#include "summary/regional_calculation.h"

#include "db/payments.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "support/error_rows.h"
#include "support/installation.h"
#include "support/testing.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Must equal the day the fixture fixes the session clock to. It is the expected date of totals
// whose sources carry none.
const QDate today(2020, 7, 15);
const Period earlier{"2020", "1 ", "3 "};

struct RegionalCalculation : FundTest {
    void calculate() {
        // After repeated runs the expectations on boxes and texts see those of the latest run
        // only.
        ui.clear();
        // run() fails the test when the action breaks down, so a false accepted means a refused
        // period and nothing else.
        run([this](Session&) { accepted = calculateRegion(session); });
    }

    /// The regional rows of a department table as "department|category|figure".
    static QStringList regionalRows(const Table& table, FieldName figure) {
        QStringList rows;
        for (const Record& row : table.by({"n4"}).findAll({regionalCode})) {
            // The department code is not trimmed, which is why a row of department 1 reads "1  |
            // |6".
            rows << row.text("otd") + '|' + row.text("kateg") + '|' + row.number(figure).text(0);
        }
        return rows;
    }

    bool accepted = false;
};

TEST_F(RegionalCalculation, SumsTheOrganisationsOfThePeriodWhetherTheyPassOrNot) {
    for (Table* store : {&db.med14_s, &db.med14_s_5}) {
        addSubmission(*store, "p3",
                      {{"opl_tr_1", 0.02_d}, {"tfoms_0", "77"}, {"ruk_0", "Третий"}, {"data_ras", QDate(2020, 7, 3)}});
        addSubmission(*store, "01", {{"opl_tr_1", 100.10_d}, {"tfoms_0", "99"}, {"ruk_0", "Первый"}});
        // Marked deleted, yet its 20 belongs to the total: 0.02 + 100.10 + 20 = 120.12. Its lone
        // staz_3 also causes the single row expected in ohib_f14, and failing that check does not
        // keep it out either.
        addSubmission(*store, "02", {{"opl_tr_1", 20}, {"staz_3", 5}}).markDeleted();
        addSubmission(*store, "01", {{"opl_tr_1", 1000}}, earlier);
        // The same month written "06" instead of "6 " counts as another period, so this 1000 stays
        // out, as do those of the fund's own row and the WW row below.
        addSubmission(*store, "01", {{"opl_tr_1", 1000}}, {"2020", "2 ", "06"});
        addSubmission(*store, "99001", {{"opl_tr_1", 1000}});
        addSubmission(*store, "WW", {{"opl_tr_1", 1000}});
    }
    // Added to this store alone, so the second total is 120.12 + 3 = 123.12 while the first stays
    // at 120.12.
    addSubmission(db.med14_s_5, "03", {{"opl_tr_1", 3}});
    // The counted row has no data_ras, so its total is expected to be dated today.
    addSubmission(db.med14_s_55, "03", {{"amb_15_9", 4}});
    addSubmission(db.med14_s_55, "WW", {{"amb_15_9", 1000}});

    // The second press must rebuild the one total row instead of adding to it. The boxes count 1
    // new and 2 corrected both times, together the three organisations of med14_s.
    for (int press = 0; press < 2; ++press) {
        calculate();
        EXPECT_TRUE(accepted);
        ASSERT_EQ(db.f14_med_foms.size(), 1);
        const Record total = findSubmission(db.f14_med_foms, {"WW", session.reportingPeriod()});
        EXPECT_EQ(total.number("opl_tr_1"), 120.12_d);
        EXPECT_EQ(total.trimmed("lpu_name"), "ZEZOR по Велигорской области");
        EXPECT_EQ(total.text("tfoms_0") + total.trimmed("ruk_0") + total.text("pr"), "99Третий*");
        EXPECT_EQ(total.date("data_ras"), QDate(2020, 7, 3));
        EXPECT_EQ(db.f14_med_foms5.first().number("opl_tr_1"), 123.12_d);
        EXPECT_EQ(db.f14_med_foms55.first().number("amb_15_9"), 4);
        EXPECT_EQ(db.f14_med_foms55.first().date("data_ras"), today);
        EXPECT_THAT(plainRows(db.ohib_f14), ElementsAre("Лист №1|Незаполнены строки 10;05;03;01;14a КОД ЛПУ = 02||"));
        EXPECT_THAT(ui.boxes,
                    ElementsAre(Box{"Введено новых записей в расчет(f28) = ", Icon::Question, "         1"},
                                Box{"Откорректировано записей в расчете(f28) = ", Icon::Question, "         2"}));
    }
    EXPECT_EQ(session.lpucod, "99001");
}

TEST_F(RegionalCalculation, AnOrganisationIsNeverHeldToAnothersFigures) {
    addRow(db.stat_1, {{"kod", "01"}, {"r9", "7"}});
    addRow(db.st_nr_s, {{"n4", "01"}, {"otd_cod", "  3"}, {"r6s", 500}});
    // Only 01 has statistics and planned volumes. Figures kept from it while 02 is handled, or the
    // 9 set before the run, would still stand in session.like at the end.
    for (const QString code : {"01", "02"}) addSubmission(db.med14_s, code);
    session.like[like_2_61] = 9;
    calculate();
    for (const Like name : {like_1_67, like_1_52, like_2_61}) EXPECT_EQ(session.like[name], 0);
}

TEST_F(RegionalCalculation, RefusedPeriodRebuildsOnlyWhatNeedsNoPeriod) {
    const Record directory = addSubmission(db.f14_lpu, "01", {{"otm_62", "*"}, {"reg_0", "+"}});
    for (const QString code : {"02", "03", "99001", "ww"}) addSubmission(db.f14_lpu, code);
    // Of these codes only 01 and 02 are in the directory, so 09 and 99 add nothing: r6s comes to
    // 10.01 + 10.01 = 20.02, and the beds to 120 + 120 = 240 and 7 + 7 = 14.
    for (const QString code : {"01", "02", "09", "99"}) {
        addRow(db.st_nr_s, {{"n4", code}, {"otd_cod", "  3"}, {"n2", "20" + code}, {"r6s", 10.01_d}, {"zum0", 5}});
        addRow(db.koiki, {{"codlpu", code}, {"k_kr_stac", "120"}, {"k_dn_stac", " 7"}});
    }
    // A second row for the same organisation and class, whose 1000 does not reach the total of
    // 20.02.
    addRow(db.st_nr_s, {{"n4", "01"}, {"otd_cod", "  3"}, {"r6s", 1000}});
    // In this existing regional row s_itg_p is replaced by the 3 of organisation 01, while s_ros_p
    // keeps its 8. That gives the 3 + 8 expected below.
    addRow(db.smo_itg_2009, {{"kod", "ww"}, {"s_itg_p", 1000}, {"s_ros_p", 8}});
    addRow(db.smo_itg_2009, {{"kod", "01"}, {"s_itg_p", 3}, {"s_ros_p", 3}});
    // sum_pol2 is not read back below, yet its 4 is part of the expected 1 + 2 + 4 = 7, so it has
    // to arrive in one of the other two fields.
    addRow(db.tfoms_2009, {{"cod", "01"}, {"sum_pol", 1}, {"sum_pol1", 2}, {"sum_pol2", 4}, {"sum_itg", 9}});
    addRow(db.ohib_f14, {{"ohib", "of an earlier run"}});
    db.f14_med_foms.append();
    // A blank quarter leaves the period incomplete, and the calculation is refused.
    session.kvart0 = "  ";
    calculate();
    calculate();

    EXPECT_FALSE(accepted);
    EXPECT_THAT(ui.texts(), ElementsAre("КОЛ_ВО ЛПУ =         61 НЕ ВХОДИТ В РАСЧЕТ ПО ДАННОМУ ПЕРИОДУ ",
                                        "Для расчета введите год,квартал,месяц"));
    EXPECT_EQ(db.st_nr_s_foms.size(), 21);
    const Record hospital = classRow(db.st_nr_s_foms, "ww", care::hospital, " ");
    EXPECT_EQ(hospital.number("r6s"), 20.02_d);
    EXPECT_EQ(hospital.number("zum0"), 0);
    EXPECT_EQ(hospital.text("n2"), "2002");
    EXPECT_EQ(classRow(db.st_nr_s_foms, "ww", care::hospital, "Д").trimmed("n2"), "");
    EXPECT_EQ(bedsOf(db, "ww").trimmed("k_kr_stac") + bedsOf(db, "ww").trimmed("k_dn_stac"), "  240   14");
    EXPECT_EQ(insurerPayments(db, "ww").sum({"s_itg_p", "s_ros_p"}), 3 + 8);
    EXPECT_EQ(fundPayments(db, "ww").sum({"sum_pol", "sum_pol1", "sum_itg"}), 7 + 9);
    EXPECT_EQ(directory.text("otm_62") + directory.text("reg_0"), " +");
    // The error row of the earlier run survives a refused period, whereas the total row appended
    // above is cleared away.
    EXPECT_EQ(db.ohib_f14.size(), 1);
    EXPECT_TRUE(db.f14_med_foms.isEmpty());
}

TEST_F(RegionalCalculation, RenewsTheRegionalRowsOfTheStatistics) {
    // r3 is text: 12.25 + 0.25 = 12.50 is stored as 13, rounded to a whole number and padded to 20
    // characters. The numeric w3 keeps its fraction, 0.75.
    addRow(db.stat_1, {{"kod", "01"}, {"r3", "12.25"}, {"r9_sl", "2"}, {"w3", 0.5_d}});
    addRow(db.stat_1, {{"kod", "02"}, {"r3", "0.25"}, {"w3", 0.25_d}});
    // Rows without a category carry 1, so a regional figure is the number of departments gathered
    // into it, such as 2 for 101 and 6 for 1. The 10 in category Д keeps the categories apart: 351
    // gives 2 and 20, where a mixture would give 22.
    for (const QString department : {"101", "109", "118", "128", "1-У", "138", "351", "355", "356"}) {
        for (Table* table : {&db.lpu_otd_101, &db.lpu_otd_1p, &db.lpu_otd_138}) {
            addRow(*table, {{"n4", "01"}, {"otd", department}, {"n146", 1}});
        }
        addRow(db.lpu_otd_351, {{"n4", "01"}, {"otd", department}, {"n56", 1}});
        addRow(db.lpu_otd_351, {{"n4", "01"}, {"otd", department}, {"kateg", "Д"}, {"n56", 10}});
    }
    // Only amb_18_6 is expected in the last row after the run, hence a sum of 3 and not 7.
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "01"}, {"amb_18_6", 3}, {"amb_15_6", 4}});
    calculate();
    calculate();

    ASSERT_EQ(db.stat_1.size(), 3);
    EXPECT_EQ(db.stat_1.last().text("r3"), QString("13").rightJustified(20));
    EXPECT_EQ(db.stat_1.last().trimmed("r9_sl"), "         2");
    EXPECT_EQ(db.stat_1.last().number("w3"), 0.75_d);
    EXPECT_THAT(regionalRows(db.lpu_otd_101, "n146"), ElementsAre("101| |2", "101|Д|0"));
    EXPECT_THAT(regionalRows(db.lpu_otd_1p, "n146"), ElementsAre("1  | |6"));
    EXPECT_THAT(regionalRows(db.lpu_otd_138, "n146"), ElementsAre("138| |1", "1-У| |1", "138|Д|0", "1-У|Д|0"));
    EXPECT_THAT(regionalRows(db.lpu_otd_351, "n56"), ElementsAre("351| |2", "351|Д|20"));
    EXPECT_EQ(db.f14_mtr_00011n.last().sum({"amb_18_6", "amb_15_6"}), 3);
}

TEST_F(RegionalCalculation, TotalsSection1AndForm62OfThePeriod) {
    // The regional code is among the sources to show where it counts. Section 1 adds all three
    // rows (1 + 1 + 1 = 3), form 62_6 leaves ww out (4 + 4 = 8), and 62_5g takes the 5 of ww
    // without the two 1000s.
    for (const QString code : {"02", "01", "ww"}) {
        addSubmission(db.s_0_0, code, {{"str_23_3", 1}});
        addSubmission(db.s_0_0a, code, {{"str_24_5", 2}, {"str_11_13", 3}});
        addSubmission(db.s_62_6, code, {{"str_41_6", 4}});
        addSubmission(db.s_62_6, code, {{"str_41_6", 1000}}, earlier);
        addSubmission(db.s_62_2, code, {{"str_01_3", 1000}}, earlier);
        addSubmission(db.s_62_5g, code, {{"str_01_3", code == "ww" ? 5 : 1000}});
        addRow(db.f14_med_2015n, {{"lpu_cod", code}, {"staz_3", 6}});
        addRow(db.f14_med_00011n, {{"lpu_cod", code}, {"amb_15_6", 7}});
    }
    // s_62_2 has rows of the earlier period only, so this leftover row must go and nothing may
    // take its place.
    addSubmission(db.r_62_2, "01");
    calculate();

    const SubmissionKey regional{"ww", session.reportingPeriod()};
    EXPECT_EQ(findSubmission(db.r_0_0, regional).number("str_23_3"), 3);
    EXPECT_EQ(findSubmission(db.r_0_0a, regional).sum({"str_24_5", "str_11_13"}), 6 + 9);
    EXPECT_EQ(findSubmission(db.r_62_6, regional).number("str_41_6"), 8);
    EXPECT_TRUE(db.r_62_2.isEmpty());
    EXPECT_EQ(findSubmission(db.r_62_5g, regional).number("str_01_3"), 5);
    EXPECT_EQ(findSubmission(db.r_62_4g, regional).date("data_ras"), today);
    EXPECT_EQ(db.f14_med_2015v.by({"lpu_cod"}).find({"ww"}).number("staz_3"), 12);
    // This total is looked up under 01, not ww: 7 + 7 = 14, again without the source row of ww.
    EXPECT_EQ(db.f14_med_00011nn.by({"lpu_cod"}).find({"01"}).number("amb_15_6"), 14);
    EXPECT_EQ(ui.progress, QStringList(8, "Индексация файла  ----> 20%"));
    EXPECT_FALSE(session.confirmsOverwrite);
}

TEST_F(RegionalCalculation, AFailureLeavesEveryTableAsItWas) {
    const Record submission = addSubmission(db.med14_s, "01");
    addSubmission(db.r_62_6, "01");
    // Each figure can be stored, but their total of 1999999999998 needs one more digit, and the
    // calculation fails.
    for (const QString code : {"01", "02"}) addRow(db.f14_med_00011n, {{"lpu_cod", code}, {"amb_15_6", 999999999999}});
    EXPECT_FALSE(attempt(calculateRegion));
    // attempt() commits the rows above before the action starts, so undoing the action leads back
    // to them: the submission is unmarked and r_62_6 still has its old row.
    EXPECT_EQ(submission.text("pr"), " ");
    EXPECT_EQ(db.r_62_6.first().text("lpu_cod"), "01");
    EXPECT_THAT(db.st_nr_s_foms.records(), IsEmpty());
    EXPECT_THAT(db.f14_med_foms.records(), IsEmpty());
}

}  // namespace
}  // namespace ezu::summary
