/*
 * Tests the summaries of the four-section form: for all organisations, for one department, and for
 * the region as in 2011. The fixture stores the same organisations for each test. A summary then
 * writes totals to the regional tables, marks submissions and directory entries, and reports its
 * counts in boxes. The summaries differ in whom they sum and in which fields they fill.
 */
#include "summary/four_section_summaries.h"

#include "db/volumes.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;

struct FourSectionSummaries : FundTest {
    FourSectionSummaries() {
        const Period march{"2020", "1 ", "3 "};
        // Each organisation weighs ten times the one before, so a total names its members: 1011 is
        // 19, 57 and l1 without 86.
        int unit = 1;
        for (const QString code : {"19", "57", "86", "l1"}) {
            addSubmission(db.med14_s, code, {{"staz_2", unit}, {"staz_02", unit}, {"ost_nah_p", unit}});
            addRow(db.st_nr_s, {{"n4", code},
                                {"otd_cod", care::hospital},
                                {"n2", "2020"},
                                {"r1", unit},
                                {"kol_op0", unit},
                                {"n62", unit}});
            addRow(db.koiki, {{"codlpu", code}, {"k_kr_stac", QString::number(unit)}});
            addRow(db.smo_itg_2009, {{"kod", code}, {"sum_deti", unit}});
            (code == "57" ? march : session.reportingPeriod())
                .writeTo(addRow(db.f14_lpu, {{"lpu_cod", code}, {"ohib_0", "7"}}));
            unit *= 10;
        }
        // This second hospital row of 57 adds its 5 to the class total, hence r1 of 1116 beside a
        // sum of 1111.
        addRow(db.st_nr_s, {{"n4", "57"}, {"otd_cod", care::hospital}, {"otd_type", "Д"}, {"r1", 5}, {"zum5", 8}});
        // A submission for another period and two stored summaries follow; they are the 3 rows
        // left out when all organisations are summed.
        addSubmission(db.med14_s, "57", {{"staz_2", 50000}}, march);
        addSubmission(db.med14_s, "WW", {{"staz_2", 1111}});
        addSubmission(db.med14_s, "99001", {{"staz_2", 1111}});
    }

    QStringList summary() const { return rowsOf(db.f14_med_foms, "lpu_cod staz_2 staz_02 ost_nah_p"); }
    QString hospitalVolumes() const { return rowsOf(db.st_nr_s_foms, "n4 otd_cod n2 r1 kol_op0 zum5").value(2); }
    QString regionalBeds() const { return rowsOf(db.koiki, "codlpu k_kr_stac").last(); }
    static Box counted(int count, Icon icon) { return {"Засчитано записей в расчет", icon, countText(count)}; }
    static Box leftOut(int count, Icon icon) { return {"Не соответствует расчету записей", icon, countText(count)}; }
};

TEST_F(FourSectionSummaries, AllOrganisationsAreSummedWithoutTheStoredSummaries) {
    session.settings.set("four_section_summary/ruk0", "Иванов И.И.");
    // The fault costs 19 its "*" and shows as 1 in its directory entry, yet its figures still
    // count in the 1111.
    db.med14_s.first().set("sam_45", 1);
    run(summariseAllOrganisations);

    EXPECT_THAT(summary(), ElementsAre("99001|1111|0|0"));
    EXPECT_THAT(rowsOf(db.f14_med_foms, "lpu_name ruk_0 bux_0 dolh_0 pr"),
                ElementsAre("Фонд|Иванов И.И.||Начальник отдел|"));
    EXPECT_THAT(rowsOf(db.st_nr_s_foms, "otd_cod"), ElementsAre("", "", "  3", ""));
    EXPECT_EQ(hospitalVolumes(), "99001|  3|2020|1116|0|8");
    EXPECT_THAT(ui.boxes, ElementsAre(counted(4, Icon::Information), leftOut(3, Icon::Information)));
    // Organisation 57 is summed for the period, but its directory entry stands at March, so that
    // entry gets "*" and 9999999 in place of a count.
    EXPECT_THAT(rowsOf(db.f14_lpu, "reg_0 ohib_0"),
                ElementsAre("+|         1", "*|9999999", "+|         0", "+|         0"));
    EXPECT_THAT(rowsOf(db.med14_s, "pr"), ElementsAre("", "*", "*", "*", "", "", ""));
}

TEST_F(FourSectionSummaries, DepartmentCountsEachOrganisationOnceWhateverItsPeriods) {
    run([](Session& session) { summariseDepartment(session, railwayHospitals); });

    EXPECT_THAT(summary(), ElementsAre("99001|11|11|11"));
    EXPECT_EQ(hospitalVolumes(), "99001|  3|2020|16|11|8");
    EXPECT_EQ(regionalBeds(), "ww|   11");
    EXPECT_THAT(ui.boxes,
                ElementsAre(Box{"БУДЕТ ПРОИЗВЕДЕН РАСЧЕТ ФОРМЫ №14-Мед(сводная-4 МПС", Icon::Information, "ВНИМАНИЕ"},
                            counted(2, Icon::Information), leftOut(5, Icon::Information)));
    // Entries outside the department lose the 7 they started with and get no mark.
    EXPECT_THAT(rowsOf(db.f14_lpu, "reg_0 ohib_0"), ElementsAre("+|         0", "*|9999999", "|", "|"));
}

TEST_F(FourSectionSummaries, CalculationOf2011LeavesMergedOrganisationsOutOfEverything) {
    run(calculateRegionAsIn2011);

    EXPECT_THAT(summary(), ElementsAre("99001|1011|1011|1011"));
    EXPECT_EQ(hospitalVolumes(), "99001|  3|2020|1016|1011|8");
    EXPECT_EQ(regionalBeds(), "ww| 1011");
    EXPECT_EQ(rowsOf(db.smo_itg_2009, "kod sum_deti").last(), "ww|1011");
    // Organisation 86 is in neither count: the 7 submissions are 3 summed, 3 left out and the one
    // of 86 passed over.
    EXPECT_THAT(ui.boxes, ElementsAre(counted(3, Icon::Information), leftOut(3, Icon::Information)));

    db.smo_itg_2009.first().set("sum_deti", 2);
    // Only the payments are totalled, 2 + 10 + 1000 = 1012. The bed total of the calculation
    // before drops to 0 and its plan totals are emptied.
    run(totalPaymentsAsIn2011);
    EXPECT_EQ(rowsOf(db.smo_itg_2009, "kod sum_deti").last(), "ww|1012");
    EXPECT_EQ(regionalBeds(), "ww|    0");
    EXPECT_TRUE(db.st_nr_s_foms.isEmpty());
}

TEST_F(FourSectionSummaries, RefusedPeriodTouchesOnlyTheWorkTables) {
    db.f14_med_foms.append();
    db.ohib_f14.append();
    session.kvart0 = "0 ";
    run(summariseAllOrganisations);

    EXPECT_THAT(ui.boxes,
                ElementsAre(Box{"Для расчета введите год,квартал,месяц", Icon::Information, "ВНИМАНИЕ !!!!!"}));
    // The work tables are already renewed when the period is refused, whereas the fault list and
    // the directory keep what they had.
    EXPECT_EQ(db.st_nr_s_foms.size(), 4);
    EXPECT_TRUE(db.f14_med_foms.isEmpty());
    EXPECT_EQ(db.ohib_f14.size(), 1);
    EXPECT_EQ(db.f14_lpu.first().trimmed("ohib_0"), "7");
}

}  // namespace
}  // namespace ezu::summary
