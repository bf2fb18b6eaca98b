/*
 * Checks what a calculation of form 62 stores: approved and executed care in section two,
 * expenses, a listing by organisation, and the counts of section one. add() lays down an
 * organisation with a submission and a plan, an action runs, and the stored tables are read back
 * as text. The plan feeds the approved side and the submission the executed side, while status and
 * code decide which parts count. The expected strings therefore follow from the figures in add()
 * and addPlan().
 */
#include "form62/calculation.h"

#include "db/directory.h"
#include "db/volumes.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::form62 {
namespace {

using testing::ElementsAre;

void calculateTestGroup(Session& session) {
    calculateGroup(session, {"", "Район", {"57", "39", "d6", "l6"}});
}

struct Calculation : FundTest {
    /// A marked organisation with a submission and all four planned rows.
    Record add(const QString& code, int status) {
        addSubmission(db.f14_lpu, code, {{"lpu_name", "ЛПУ " + code}, {"s_0", status}, {"otm_62", "+"}});
        addPlan(code, care::polyclinic, 100);
        addPlan(code, care::dentistry, 200);
        addPlan(code, care::hospital, 300);
        addPlan(code, care::dayHospital, 400);
        // Figures that are added together differ, so a wrong sum shows which part is missing:
        // visits 1 + 2 + 4 give r05_16 = 7, and 1000 + 2000 + 4000 give r13_16 = 7000.
        return addSubmission(
            db.med14_s, code,
            {{"amb_13", 1},       {"amb_15", 2},        {"stom_20", 4},      {"kol_obr_1", 5},     {"amb_171", 10.25_d},
             {"stom_221", 20},    {"staz_6", 8},        {"staz_5", 9},       {"staz_71", 100},     {"ds_by_28", 10},
             {"ds_apy_35", 20},   {"s_dom_41", 40},     {"ds_by_27", 1},     {"ds_apy_34", 2},     {"s_dom_40", 3},
             {"ds_by_291", 1000}, {"ds_apy_361", 2000}, {"s_dom_421", 4000}, {"opl_tr_1", 1},      {"pr_bpl_1", 2},
             {"nah_opl_1", 4},    {"stm_med_1", 10},    {"stm_prp_1", 20},   {"stm_min_1", 40.5_d}});
    }

    /// Its volume is 1.01 times `size`, and its money 10.1 times.
    void addPlan(const QString& code, const QString& careClass, const Decimal& size, const QString& type = " ") {
        // A size of 100 gives a volume of 100 + 1 = 101 and money of 1000 + 10 = 1010.
        addRow(db.st_nr_s, {{"n4", code},
                            {"otd_cod", careClass},
                            {"otd_type", type},
                            {"prinito", size},
                            {"kol_op0", size * 0.01_d},
                            {"r2", size * 10},
                            {"sum_ing0", size * 0.1_d}});
    }

    QString approved() const { return rowsOf(db.f62_r2, "r1_15 r05_15 r07_15 r08_15 r10_15 r11_15 r13_15").join('/'); }
    QString executed() const {
        return rowsOf(db.f62_r2, "r1_16 r05_16 r06_16 r07_16 r08_16 r09_16 r10_16 r11_16 r12_16 r13_16 r14_16")
            .join('/');
    }
};

TEST_F(Calculation, EachVersionOfTheRulesFillsSectionTwoByStatusAndCode) {
    // The first figure totals the money: 30.25 + 100 + 7000 = 7130.25, or 7030.25 without the
    // beds. lineFourteen holds the 7000 in r14_16 instead of r13_16.
    const QString everything = "7130.25|7|5|30.25|8|9|100|70|6|7000|0", noBeds = "7030.25|7|5|30.25|0|0|0|70|6|7000|0",
                  lineFourteen = "7000|0|0|0|0|0|0|0|0|0|7000", nothing = "0|0|0|0|0|0|0|0|0|0|0";
    // Polyclinic and dentistry share their columns: 101 + 202 = 303 and 1010 + 2020 = 3030. With
    // 3030 for beds and 4040 for the day hospital that makes 10100.
    const QString allPlans = "10100|303|3030|303|3030|404|4040", withDentistry = "7070|303|3030|0|0|404|4040",
                  withoutDentistry = "5050|101|1010|0|0|404|4040", dental = "5050|201|1010|0|0|404|4040",
                  noPlans = "0|0|0|0|0|0|0";
    struct Case {
        Action calculation;
        QString code;
        int status;
        QString approved, executed;
    };
    // d6 and l6 swap their results between calculateMarked and calculateTestGroup, and status 7
    // counts in full for the first but goes to line fourteen under calculateAll. The group lists
    // l6, so L6 finds nothing there: case matters.
    const std::vector<Case> cases{
        {calculateMarked, "57", 1, withDentistry, noBeds},
        {calculateMarked, "39", 6, dental, noBeds},
        {calculateMarked, "39", 2, allPlans, everything},
        {calculateMarked, "d6", 1, dental, noBeds},
        {calculateMarked, "l6", 1, withDentistry, noBeds},
        {calculateMarked, "57", 7, allPlans, everything},
        {calculateMarked, "57", 9, noPlans, nothing},
        {calculateTestGroup, "d6", 1, withDentistry, noBeds},
        {calculateTestGroup, "l6", 1, dental, noBeds},
        {calculateTestGroup, "L6", 1, noPlans, nothing},
        {calculateTestGroup, "57", 8, allPlans, everything},
        {calculateAll, "d6", 1, withoutDentistry, noBeds},
        {calculateAll, "L6", 1, dental, noBeds},
        {calculateAll, "57", 3, "8080|101|1010|303|3030|404|4040", everything},
        {calculateAll, "57", 7, noPlans, lineFourteen},
        {calculateAll, "57", 8, noPlans, nothing},
        {calculateMarkedByOlderRules, "l6", 1, withDentistry, noBeds},
        {calculateMarkedByOlderRules, "d6", 1, dental, noBeds},
        {calculateMarkedByOlderRules, "57", 7, noPlans, lineFourteen},
        {calculateAllByOlderRules, "l6", 1, withoutDentistry, noBeds},
        {calculateAllByOlderRules, "d6", 1, dental, noBeds},
        {calculateAllByOlderRules, "57", 8, noPlans, nothing},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(&one - cases.data());
        // add() appends, so the previous case's organisation would be calculated along with this
        // one.
        for (Table* table : {&db.f14_lpu, &db.med14_s, &db.st_nr_s}) table->clear();
        add(one.code, one.status);
        run(one.calculation);
        EXPECT_EQ(approved(), one.approved);
        EXPECT_EQ(executed(), one.executed);
    }
}

TEST_F(Calculation, CareThatIsNotReportedIsNotApprovedButForAHospitalsBeds) {
    add("57", 4).clear({"amb_13", "staz_6"});
    db.st_nr_s.removeWhere([](const Record& row) { return row.text("otd_cod") == care::dayHospital; });
    addPlan("57", care::ambulance, 900);
    // Of the two ambulance rows this one is used: 500 + 5 = 505 and 5000 + 50 = 5050.
    addPlan("57", care::ambulance, 500, ".");
    run(calculateMarked);
    EXPECT_EQ(approved(), "5050|0|0|0|0|505|5050");
    EXPECT_EQ(executed(), "7000|0|0|0|0|0|0|70|6|7000|0");

    // Status 2 approves the beds' 3030 although staz_6 is blank, while polyclinic care without
    // amb_13 stays at 0.
    findOrganisation(db, "57").set("s_0", 2);
    run(calculateMarked);
    EXPECT_EQ(approved(), "8080|0|0|303|3030|505|5050");
}

TEST_F(Calculation, TheListingHasEachOrganisationsFirstSubmissionAndOutlivesAFullCalculation) {
    add("57", 0);
    add("39", 0);
    // The earlier period comes first in order, so 39 counts with 500 and its other submission is
    // left out.
    addSubmission(db.med14_s, "39", {{"opl_tr_1", 500}}, {"2020", "1 ", "3 "});
    // Without a submission it is listed with zeros, and its plan is not approved even under status
    // 2.
    addSubmission(db.f14_lpu, "d6", {{"lpu_name", "Без отчета"}, {"s_0", 2}, {"otm_62", "+"}});
    addPlan("d6", care::hospital, 300);
    add("99", 0);
    findOrganisation(db, "99").set("otm_62", "*");
    const auto listing = [&] { return rowsOf(db.f62_r2_r7, "cod naim r01_8 r1_15"); };
    const auto expenses = [&] {
        return rowsOf(db.f62_r7, "r01_8 r02_8 r03_8 r04_8 r05_8 r15_8 r21_8 r22_8 r24_8 r27_8 r01_3");
    };

    run(calculateMarked);
    EXPECT_THAT(listing(), ElementsAre("39|ЛПУ 39|500|0", "57|ЛПУ 57|77.50|0", "d6|Без отчета|0|0",
                                       "**|Выборка ЛПУ из списка по знаку '+'|577.50|0"));
    EXPECT_THAT(expenses(), ElementsAre("577.50|507|501|2|4|70.50|70.50|10|20|40.50|0"));
    EXPECT_EQ(session.name_lpu_62.trimmed(), "Без отчета");

    run(calculateTestGroup);
    run(calculateAll);
    // calculateAll leaves the group's listing alone, yet its expenses include 99 despite the other
    // mark: 577.50 + 77.50 = 655.
    EXPECT_EQ(listing().back(), "**|Район|577.50|0");
    EXPECT_THAT(expenses(), ElementsAre("655|514|502|4|8|141|141|20|40|81|0"));
    EXPECT_EQ(session.name_lpu_62, "Район");
    EXPECT_EQ(session.lpucod, "d6    ");
}

TEST_F(Calculation, SectionOneCountsKnownTypesAndOwnerships) {
    // Type 7 and ownership 0 are not counted, which leaves eight of the ten.
    for (const auto& [type, ownership] :
         {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {1, 7}, {3, 8}, {7, 1}, {1, 0}}) {
        addSubmission(db.f14_lpu, QString::number(10 * type + ownership), {{"t_0", type}, {"c_0", ownership}});
    }
    run(calculateAll);
    EXPECT_THAT(rowsOf(db.f62_r1, "r0_02 r3_02 r4_02 r5_02 r6_02 r7_02 r8_02 r9_02 r10_02 r11_02"),
                ElementsAre("8|2|1|1|3|1|1|1|2|1"));
    EXPECT_THAT(rowsOf(db.f62_r1, "r0_04 r11_04 r5_06 r0_08 r4_08 r8_10 r9_15 r10_17"), ElementsAre("2|1|1|2|1|1|1|1"));

    session.lpucod = "57";
    // No organisation has a plus here, so the count is zero, the listing is a bare total row and
    // lpucod keeps its value.
    run(calculateMarked);
    EXPECT_THAT(rowsOf(db.f62_r1, "r0_02"), ElementsAre("0"));
    EXPECT_THAT(rowsOf(db.f62_r2_r7, "cod"), ElementsAre("**"));
    EXPECT_EQ(session.lpucod, "57");
}

}  // namespace
}  // namespace ezu::form62
