/*
 * Tests the earlier way of calculating the region, and the expected values that go with it. A
 * calculation reads the submissions, plan rows, beds and statistics that a test has stored, writes
 * regional rows under 99001 or ww, lists faults in ohib_f14 and reports its counts in boxes. The
 * last test asks for one organisation's expected values directly, without a calculation.
 */
#include "summary/earlier_calculation.h"

#include "db/volumes.h"
#include "summary/expectations.h"
#include "support/error_rows.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;

struct EarlierCalculation : FundTest {
    Record plan(const QString& careClass, const QString& type, std::initializer_list<FieldValue> values) {
        const Record row = addRow(db.st_nr_s, {{"n4", "57"}, {"otd_cod", careClass}, {"otd_type", type}});
        setFields(row, values);
        return row;
    }
};

TEST_F(EarlierCalculation, SumsOnlyTheOrganisationsThatReportedForThePeriod) {
    for (Table* store : {&db.med14_s, &db.med14_s_5}) {
        // The summary codes WW, ww and 99001 are stored beside the organisations and must not be
        // summed again: 57 and 58 give 3 + 3 = 6. The 100 of 59 stays out because it belongs to
        // another period.
        for (const QString code : {"57", "58", "WW", "ww", "99001"}) addSubmission(*store, code, {{"staz_2", 3}});
    }
    addSubmission(db.med14_s, "59", {{"staz_2", 100}}, {"2020", "1 ", "3 "});
    for (const QString code : {"57", "58", "59"}) {
        addRow(db.st_nr_s,
               {{"n4", code}, {"otd_cod", care::ambulance}, {"otd_type", "Д"}, {"n2", "20" + code}, {"r1", 7}});
        addRow(db.koiki, {{"codlpu", code}, {"k_kr_stac", "20"}});
    }
    run(calculateRegionTheEarlierWay);

    EXPECT_THAT(rowsOf(db.f14_med_foms, "lpu_cod staz_2"), ElementsAre("99001|6"));
    EXPECT_THAT(rowsOf(db.f14_med_foms5, "lpu_cod staz_2"), ElementsAre("99001|6"));
    EXPECT_EQ(rowsOf(db.st_nr_s_foms, "n4 n2 r1").value(20), "ww|2057|14");
    EXPECT_EQ(rowsOf(db.koiki, "codlpu k_kr_stac").last(), "ww|   40");
    // Organisation 59 has plan rows but no submission for the period, and each of the 21 boxes
    // reports one such organisation. Of the 6 rows in med14_s, 57 and 58 count; WW, ww, 99001 and
    // 59 are the 4 that do not.
    std::vector<Box> boxes(
        21, {"КОЛ_ВО ЛПУ =          1 НЕ ВХОДИТ В РАСЧЕТ ПО ДАННОМУ ПЕРИОДУ ", Icon::Stop, "ВНИМАНИЕ !!!! (нажм.кл.)"});
    boxes.push_back({"Засчитано записей в расчет", Icon::Question, "         2"});
    boxes.push_back({"Не соответствует расчету записей", Icon::Question, "         4"});
    boxes.push_back({"Кол-во записей с ошибками, не соответствуют расчету", Icon::Stop, "         0"});
    EXPECT_EQ(ui.boxes, boxes);
}

TEST_F(EarlierCalculation, ReconciliationIsCountedButFailsNobody) {
    addSubmission(db.med14_s, "57");
    plan(care::hospital, " ", {{"zum1", 5}, {"zum3", 5}});
    for (Table* store : {&db.med14_s, &db.med14_s_5}) {
        // Without line 32a the polyclinic's lines are not tested.
        addSubmission(*store, "58", {{"lpu_name", "Больница"}, {"staz_6", 9}, {"amb_13", 9}, {"stom_35_2", 1}});
    }
    run(calculateRegionTheEarlierWay);

    EXPECT_THAT(
        plainRows(db.ohib_f14),
        ElementsAre("Лист №1|Незаполнены строки 10;05;03;01;14a КОД ЛПУ = 58||",
                    "|SOS !!!!!Стр.36(норма) = 0.00 не <> стр.36(ЛПУ) = 1.00 разн.= -1.00 КОД ЛПУ = 58|1.00|0.00"));
    EXPECT_THAT(rowsOf(db.ohib_f14, "lpu_name"), ElementsAre("Больница", "99001"));
    // Organisation 57 keeps its "*" although its plan sums do not agree with its empty submission.
    // The last box counts 4 faults while only two rows are listed.
    EXPECT_THAT(rowsOf(db.med14_s, "pr"), ElementsAre("*", ""));
    EXPECT_EQ(ui.boxes.back().title, countText(4));
}

TEST_F(EarlierCalculation, RenewsRegionalStatisticsAndKeepsTheOrganisationsNormatives) {
    addSubmission(db.med14_s, "57");
    addRow(db.stat_1, {{"kod", "58"}, {"r3", "12"}, {"w3", 1.25_d}});
    addRow(db.lpu_otd_248, {{"n4", "58"}, {"otd", "1-У"}, {"n56", 1}, {"n216", 2}, {"n218", 4}});
    addRow(db.lpu_otd_351, {{"n4", "58"}, {"otd", "355"}, {"kateg", "Д"}, {"n56", 1}, {"n204", 2}, {"n44", 4}});
    addRow(db.lpu_otd_351, {{"n4", "ww"}, {"otd", "351"}, {"kateg", "Д"}, {"n56", 100}});
    addRow(db.lpu_otd_101, {{"n4", "58"}, {"otd", "128"}, {"n145", 1}, {"n250", 2}, {"n257", 8}});
    addRow(db.f14_med_00011n, {{"lpu_cod", "58"}, {"staz_06_6", 77}});
    run(calculateRegionTheEarlierWay);
    // The second run must replace the regional rows of the first: stat_1 ends with one ww row,
    // still at 1.25 and not 2.50.
    run(calculateRegionTheEarlierWay);

    EXPECT_THAT(rowsOf(db.stat_1, "kod w3"), ElementsAre("58|1.25", "ww|1.25"));
    // The regional row joins n56 and n216 into n56, 1 + 2 = 3, and leaves n216 at 0.
    EXPECT_EQ(rowsOf(db.lpu_otd_248, "n4 otd n56 n216 n218").last(), "ww|248|3|0|4");
    EXPECT_THAT(rowsOf(db.lpu_otd_351, "n4"), ElementsAre("58"));
    // The 77 of organisation 58 survives, while the ww row is built from department figures, such
    // as 8 from n257. The old regional 100 in lpu_otd_351 enters none of them.
    EXPECT_THAT(rowsOf(db.f14_med_00011n, "lpu_cod staz_05_6 staz_06_6 staz_06_9 amb_15_6 amb_22_9"),
                ElementsAre("58|0|77|0|0|0", "ww|0|3|4|3|8"));
    EXPECT_EQ(session.like[like_2_21], 0) << "an organisation without statistics does not get the region's";
}

TEST_F(EarlierCalculation, ExpectedValuesCountTheServicesIn) {
    plan(care::dentistry, "П", {{"kol_op0", 2}});
    plan(care::dentistry, " ", {{"pe", 30}, {"pe_u", 5}});
    plan(care::polyclinic, "П", {{"pe", 400}, {"pe_u", 60}, {"kol_op0", 7}, {"prinito_32", 3}, {"pr_ig132", 1}});
    plan(care::polyclinic, "V", {{"ns", 10}, {"ns_u", 1}});
    plan(care::polyclinic, "И", {{"nse", 4}, {"nsu", 2}});
    plan(care::ambulance, " ", {{"nse", 50}, {"nsu", 900}});
    plan(care::hospital, " ", {{"r5s", 100}, {"r5u", 20}, {"kol_op0", 3}, {"sum_1_50", 1}});
    addRow(db.lpu_otd_248, {{"n4", "57"}, {"otd", "350"}, {"n56", 1}, {"n216", 2}, {"n57", 900}, {"n218", 40}});
    addRow(db.lpu_otd_138, {{"n4", "57"}, {"otd", "1-У"}, {"kateg", "Д"}, {"n146", 1}, {"n258", 2}, {"n260", 8}});

    const ExpectedValues like = earlierExpectedValuesOf(db, "57");
    // like_3_73 is 2 + 30 + 5 = 37. like_2_64 is 400 + 60 + 7 less the dental 30 + 5, so 432; the
    // dental 2 is not deducted. like_1_53 is 100 + 20 + 3, and like_6_03 is 50 + 4 + 2. The two
    // figures of 900 must not enter any of these values.
    const std::vector<std::pair<Like, int>> values{
        {like_3_73, 37},  {like_2_64, 432}, {like_2_66, 4},  {like_2_46, 11}, {like_6_03, 56},
        {like_1_53, 123}, {like_1_70, 3},   {like_1_71, 41}, {like_2_29, 3},  {like_2_30, 8},
    };
    for (const auto& [name, value] : values) EXPECT_EQ(like[name], value) << name;
}

}  // namespace
}  // namespace ezu::summary
