/*
 * Checks three uses of the money tables: recomputing the payments shown in submissions, reporting
 * money flows, and controlling that the sources agree. The fixture sets up organisation 57 with
 * volumes in st_nr_s, insurers' payments in smo_itg_2009 and fund payments in tfoms_2009. Tests
 * add rows or change a figure, run an action, and read the result from the tables, the printed
 * text or the error list in ohib_f14. Expected sums can be traced to the constructor's figures.
 */
#include "db/directory.h"
#include "db/payments.h"
#include "db/volumes.h"
#include "normatives/foreign_files.h"
#include "normatives/money_control.h"
#include "normatives/money_flows.h"
#include "normatives/recomputation.h"

namespace ezu::normatives {
namespace {

using testing::ElementsAre;

/// Organisation 57, whose money agrees everywhere.
struct Money : FundTest {
    Money() {
        addRow(db.f14_lpu, {{"lpu_cod", "57"}, {"lpu_name", "Больница 57"}});
        // The classes 1 and 118 are counted together, 10 + 5 = 15; with 20 and 30 they make the 65
        // in zum3.
        addVolumes("57", "  1", {{"sum_ing0", 10}});
        addVolumes("57", "118", {{"sum_ing0", 5}});
        addVolumes("57", "  2", {{"sum_ing0", 20}});
        addVolumes("57", "  3",
                   {{"sum_ing0", 30}, {"zum1", 6000}, {"zum2", 666.01_d}, {"zum3", 65}, {"zum4", 1}, {"zum5", 2}});
        addRow(db.smo_itg_2009, {{"kod", "57"},
                                 {"s_ros_p", 1000},
                                 {"s_r_ds", 2000},
                                 {"s_vsk_s", 3000},
                                 {"s_itg_p", 1000},
                                 {"s_itg_ds", 2000},
                                 {"s_itg_s", 3000},
                                 {"s_itg_itg", 6000}});
        // 111.01 + 222 + 333 = 666.01 equals both sum_itg and zum2. otk_staz stays outside that
        // sum and shows in the flows as 333 - 400 = -67.
        addRow(db.tfoms_2009, {{"cod", "57"},
                               {"sum_pol", 100},
                               {"sum_pol1", 11},
                               {"sum_pol2", 0.01_d},
                               {"sum_dnst", 200},
                               {"sum_dnst1", 22},
                               {"sum_staz", 300},
                               {"sum_staz1", 33},
                               {"sum_itg", 666.01_d},
                               {"otk_staz", 400}});
    }

    void addVolumes(const QString& code, const QString& careClass, std::initializer_list<FieldValue> values) {
        setFields(addRow(db.st_nr_s, {{"n4", code}, {"otd_cod", careClass}, {"n2", "2020"}, {"n3_end", "6"}}), values);
    }

    QStringList errors() {
        QStringList rows;
        for (const Record& row : db.ohib_f14.records()) rows << row.trimmed("str0") + " " + row.trimmed("ohib");
        return rows;
    }
};

TEST_F(Money, RecomputationFillsThePaidLinesThatAFormShows) {
    // staz_71 is 3000 + 300 + 33 + 30 = 3363. stom_224 is 1000 + 100 + 11 + 15 + 1 + 2 = 1129,
    // without the 0.01 of sum_pol2, and amb_171 is that less the 40 of stom_221.
    const QString common = "staz_71=3363 amb_171=1089 stom_224=1129 s_dom_425=2242 ";
    // The sum 2000 + 200 + 22 + 20 = 2242 goes to ds_by_291 or ds_apy_361, whichever pair the form
    // reports, less the 2 of s_dom_421 if present. A form with none of these gets it in
    // ds_apy_361; one with both pairs keeps its figures.
    const std::pair<const char*, QString> cases[]{
        {"", common + "ds_apy_361=2242"},
        {"ds_apy_36 ds_apy_361", common + "ds_apy_361=2242"},
        {"ds_apy_36 ds_apy_361 s_dom_42 s_dom_421", common + "ds_apy_361=2240"},
        {"ds_by_29 ds_by_291", common + "ds_by_291=2242"},
        {"ds_by_29 ds_by_291 s_dom_42 s_dom_421", common + "ds_by_291=2240"},
        {"ds_by_29 ds_by_291 ds_apy_36 ds_apy_361", "ds_by_291=2 ds_apy_361=2"},
        {"ds_by_291", "ds_by_291=2"},
        {"s_dom_42 s_dom_421", ""},
    };
    for (const auto& [reported, expected] : cases) {
        // These forms go in first, so their positions in med14_s follow the order of the cases.
        const Record form = addSubmission(db.med14_s, "57", {{"stom_221", 40}});
        for (const FieldName field : fieldsNamed(reported)) form.set(field, 2);
    }
    // Insurer money for 99 must not reach the form of 99001, nor that of ww the form of WW.
    addRow(db.smo_itg_2009, {{"kod", "ww"}, {"s_itg_p2", 9}, {"s_proh_p", 9}});
    addRow(db.smo_itg_2009, {{"kod", "99"}, {"s_itg_s", 9}});
    const Records untouched{addSubmission(db.med14_s, "99001", {{"staz_71", 1}}),
                            addSubmission(db.med14_s, "WW", {{"staz_71", 1}}),
                            addSubmission(db.med14_s, "12", {{"staz_71", 1}})};
    run(recomputePayments);

    const FieldList paidLines = fieldsNamed("staz_71 amb_171 stom_224 s_dom_425 ds_by_291 ds_apy_361");
    int position = 0;
    for (const auto& [reported, expected] : cases) {
        EXPECT_EQ(figuresOf(db.med14_s.at(position++), paidLines), expected) << reported;
    }
    for (const Record& form : untouched) EXPECT_EQ(figuresOf(form), "staz_71=1");
    EXPECT_THAT(
        figuresOf(insurerPayments(db, "57")),
        HasText("sum_itg_p=15 sum_itg_ds=20 sum_itg_s=30 sum_deti=1 sum_bost=2 sum_pol=100 sum_dnst=200 "
                "sum_staz=300 s_proh_p=11 s_proh_ds=22 s_proh_s=33 s_itg_p2=1129 s_itg_ds2=2242 s_itg_s2=3363"));
    // s_itg_p2 is recomputed to zero, while s_proh_p keeps its 9; ww has no fund row here.
    EXPECT_EQ(figuresOf(insurerPayments(db, "ww")), "s_proh_p=9");
}

TEST_F(Money, FlowsAreStoredAndTotalledWithoutTheRegionalRow) {
    addRow(db.f14_lpu, {{"lpu_cod", "12"}, {"sum_itg", 5}});
    addRow(db.f14_lpu, {{"lpu_cod", "ww"}});
    addRow(db.tfoms_2009, {{"cod", "ww"}, {"sum_pol", 700}, {"sum_itg", 700}});
    // 77 has no entry in f14_lpu but still counts in the difference line: 666.01 + 3 = 669.01 and
    // 666.01 + 1 = 667.01. The 700 of ww does not.
    addRow(db.tfoms_2009, {{"cod", "77"}, {"sum_pol", 1}, {"sum_itg", 3}});
    run(showMoneyFlowsBySource);

    EXPECT_EQ(figuresOf(findOrganisation(db, "57")),
              "s_cmo_p=1000 s_cmo_ds=2000 s_cmo_s=3000 s_cmo_itg=6000 s_foms_p=111.01 s_foms_ds=222 s_foms_s=-67 "
              "s_foms_itg=266.01 s_ing_p=15 s_ing_ds=20 s_ing_s=30 s_ing_itg=65 sum_p=1126.01 sum_ds=2242 sum_s=2963 "
              "sum_itg=6331.01");
    EXPECT_EQ(figuresOf(findOrganisation(db, "12")), "");
    const QString totals = "стационар 6 000,00 266,01 65,00 6 331,01 1 126,01 2 242,00 2 963,00";
    EXPECT_THAT(output.lastText(), testing::AllOf(HasText(totals), HasText("Разница 669,01 667,01 2,00")));

    run(showMoneyFlowsByKind);
    EXPECT_THAT(output.lastText(), HasText(totals));
    EXPECT_THAT(output.layouts(), ElementsAre("cpravka_2009", "cpravka_2010"));
}

TEST_F(Money, ControlPassesMoneyThatAgreesHoweverTheMonthIsWritten) {
    run(controlMoney);
    // The month may stand in either field, with or without the leading zero.
    setFields(db.st_nr_s.first(), {{"n3_start", "06"}, {"n3_end", ""}});
    run(controlMoney);
    EXPECT_THAT(ui.texts(), testing::Each(QString("ЗАПРОС ОБРАБОТАН УСПЕШНО !!! ОШИБОК НЕТ")));
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(Money, ControlReportsEachSourceOnce) {
    // These differ by 1.00, -0.01 and -0.01 from what they are compared with, giving errors 5, 2
    // and 0.
    setFields(classRow(db.st_nr_s, "57", "  3"), {{"zum1", 6001}, {"zum2", 666}, {"zum3", 64.99_d}});
    // 12 has no payment rows, which the messages show as a bare 0.
    addVolumes("12", "  3", {{"zum1", 1}, {"zum2", 2}});
    addVolumes("p3", "  3", {});
    // The totals of p3 disagree with their own sections, 3 against 0 and 4 against 5. That alone
    // is reported, although its empty volumes differ from 3 and 4 too.
    addRow(db.tfoms_2009, {{"cod", "p3"}, {"sum_itg", 3}});
    addRow(db.smo_itg_2009, {{"kod", "p3"}, {"s_itg_itg", 4}, {"s_kap_s", 5}});
    run(controlMoney);

    // clang-format off
    EXPECT_THAT(errors(), ElementsAre(
        "ОШИБ.№3 Сумма по ZEZOR(17)=           2.00 <> сумме бухг.(38)= 0 Разн.=          2.00",
        "ОШИБ.№6 Сумма по СМО(17) =            1.00 <> сумме бухг.(37) = 0 Разн. =           1.00",
        "ОШИБ.№0 Сумма итог. по иногор.(17)=          64.99 <> сумме по иног.(17)=          65.00Разн.=         -0.01",
        "ОШИБ.№2 Сумма по ZEZOR(17)=         666.00 <> сумме бухг.(38)=         666.01Разн.=         -0.01",
        "ОШИБ.№5 Сумма по СМО(17) =         6001.00 <> сумме бухг.(37) =         6000.00Разн. =           1.00",
        "ОШИБ.№1 Сумма итог. по ZEZOR(38)=           3.00 <> сумме по разд. ZEZOR(38)=           0.00Разн.=          3.00",
        "ОШИБ.№4 Сумма итог.по СМО(37)=           4.00 <> сумме по разд.(37)=           5.00Разн.=         -1.00"));
    // clang-format on
    const Record error = db.ohib_f14.at(2);
    EXPECT_EQ(error.trimmed("lpu_name"), "Больница 57");
    EXPECT_EQ(error.trimmed("zn_str_ekr") + "; " + error.trimmed("zn_str_dbf"), "ФАЙЛ: PER_LPU4 и REETER; ЛПУ №: 57");
    EXPECT_THAT(ui.texts(), ElementsAre("ЗАПРОС ОБРАБОТАН С ОШИБКАМИ, кол-во ошибок =          7"));
}

TEST_F(Money, ControlRefusesAnotherPeriodAndStillEmptiesTheList) {
    // A row has to be here beforehand, or the last check would pass without any clearing.
    db.ohib_f14.append();
    // Only the lowest code's first row counts, though this one stands before it in key order.
    addRow(db.st_nr_s, {{"n4", db.st_nr_s.by({"n4"}).first().text("n4")}, {"n2", "2020"}, {"n3_end", "06"}});
    session.mes0 = "06";
    run(controlMoney);
    // The session's month is compared as text, so 06 does not equal the stored 6.
    EXPECT_THAT(ui.texts(), ElementsAre("Год и месяц в оглавлении = 2020  06 не равен расчетному = 2020  6 "));
    EXPECT_TRUE(db.ohib_f14.isEmpty());
}

}  // namespace
}  // namespace ezu::normatives
