/*
 * Checks the figures a NormsPanel shows beside the entry sheets and the expected values it leaves
 * in session.like. Rows are picked by organisation code and care class from the volume tables, and
 * by code from the payment and bed tables. open() sets the code, runs setUp() and activates the
 * hospital's sheet; after that sheetActivated(), sheetClicked() and formActivated() change the
 * boxes. session.like is shared, so it holds what the latest open() left there.
 */
#include "f14form/norms_panel.h"

#include "db/volumes.h"
#include "support/installation.h"

namespace ezu::f14form {
namespace {

using enum EntryForm;
using testing::ElementsAre;
using testing::IsEmpty;

struct NormsPanelTest : FundTest {
    NormsPanelTest() { session.werty = 1; }

    /// Each field has a figure of its own, counted from `base`, so that a sum shows what it was made of.
    static Record addClass(Table& volumes, const QString& code, const QString& careClass, int base) {
        const Record row = addRow(volumes, {{"n4", code}, {"otd_cod", careClass}, {"n2", "2020"}});
        int step = 0;
        // The order fixes the figures: norm is base + 1, prinito base + 2 and so on to n57ig, base
        // + 8. With base 300, 306 is the hospital's kol_op0.
        for (const FieldName field : {"norm", "prinito", "r1", "r2", "n57", "kol_op0", "sum_ing0", "n57ig"}) {
            row.set(field, Decimal(base + ++step));
        }
        return row;
    }

    static void addClasses(Table& volumes, const QString& code) {
        addClass(volumes, code, care::polyclinic, 100);
        addClass(volumes, code, care::dayHospital, 200);
        addClass(volumes, code, care::hospital, 300);
        addClass(volumes, code, care::dentistry, 800);
    }

    NormsPanel open(EntryForm form, const QString& code = "57") {
        session.lpucod = padded(code, 6);
        NormsPanel panel(session, form);
        panel.setUp();
        panel.sheetActivated(hospitalPage);
        return panel;
    }

    static QString shown(const NormsPanel& panel, const QStringList& boxes) {
        QStringList texts;
        for (const QString& box : boxes) texts << panel.text(box);
        return texts.join('|');
    }

    std::vector<Decimal> expected(const std::vector<Like>& variables) const {
        std::vector<Decimal> values;
        for (const Like variable : variables) values.push_back(session.like[variable]);
        return values;
    }
};

TEST_F(NormsPanelTest, FollowsTheSheetInView) {
    addClasses(db.st_nr_s, "57");
    addRow(db.koiki, {{"codlpu", "57"}, {"k_kr_stac", "  40"}, {"k_kr_stac0", "4"}, {"k_dn_stac", "12"}});
    const QStringList boxes{"Text3", "Text11", "Text9", "Text7", "Text33", "txtN2"};
    NormsPanel panel = open(form25_n);
    EXPECT_EQ(shown(panel, boxes), "301.00|302.00|306.00|  40|4|2020");

    // The order of visits matters: sheets 4 and 5 leave Text9 as it was, so they show the
    // dentistry's 806 from sheet 2, while sheet 3 loads the day hospital's 206. Sheet 7 shows no
    // volumes.
    const std::vector<std::pair<int, QString>> visits{
        {1, "101.00|102.00|106.00|0|0|2020"}, {2, "801.00|802.00|806.00|0|0|2020"},
        {4, "201.00|202.00|806.00|12||2020"}, {5, "201.00|202.00|806.00|12||2020"},
        {7, "0.00|0.00|0.00|0|0|"},           {3, "201.00|202.00|206.00|12||2020"}};
    for (const auto& [page, texts] : visits) {
        panel.sheetActivated(page);
        EXPECT_EQ(shown(panel, boxes), texts) << page;
    }
    panel.formActivated();
    EXPECT_EQ(shown(panel, boxes), "301.00|302.00|306.00|  40|4|2020");
}

TEST_F(NormsPanelTest, TheCurrentFormWarnsOfMissingVolumesAndUnmatchedPayments) {
    addRow(db.smo_itg_2009, {{"kod", "57"}, {"s_itg_itg", 1500}});
    addRow(db.tfoms_2009, {{"cod", "57"}, {"sum_staz2", 200}, {"sum_pol1", 30}});
    const QStringList boxes{"Text24", "Text28", "Text29", "Text31", "Text20"};
    EXPECT_EQ(shown(open(form25_n), boxes), "||||");
    EXPECT_THAT(ui.texts(), ElementsAre("ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ДАННОГО ЛПУ НЕ ЗАГРУЖЕНЫ !!! "));

    ui.clear();
    const Record accounts = addClass(db.st_nr_s, "57", care::hospital, 300);
    // 230 is 200 + 30. Both warnings come up because zum1 and zum2 of the volume row are still
    // unset against 1500 and 230.
    EXPECT_EQ(shown(open(form25_n), boxes), "1500.00|230.00|200.00|30.00|0.00");
    EXPECT_THAT(ui.texts(), ElementsAre("НЕСООТВЕТСТВИЕ БУХГАЛТЕРСКИХ ОПЛАТ ПО СМО ",
                                        "НЕСООТВЕТСТВИЕ БУХГАЛТЕРСКИХ ОПЛАТ ПО ZEZOR "));

    ui.clear();
    // The mismatch still stands here, and form25 passes it without a box; the sums agree before
    // form25_n opens.
    open(form25);
    accounts.set("zum1", Decimal(1500));
    accounts.set("zum2", Decimal(230));
    open(form25_n);
    EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(NormsPanelTest, ExpectedValuesOfAnOrganisation) {
    for (const char* code : {"57", "38", "40", "3a", "l8"}) {
        addClasses(db.st_nr_s, code);
        addRow(db.smo_itg_2009, {{"kod", code}, {"s_itg_s", 5000}, {"s_itg_p", 6000}, {"s_itg_ds", 7000}});
    }
    const std::vector variables{like_2_61, like_2_64, like_3_71, like_3_72, like_3_73};
    for (const EntryForm form : {form25, form25_n}) {
        for (const char* code : {"57", "38"}) {
            open(form, code);
            // 6107 is s_itg_p, 6000, plus the polyclinic's sum_ing0, 107; in the same way 5307 is
            // 5000 + 307 and 7207 is 7000 + 207.
            EXPECT_THAT(expected(variables), ElementsAre(6107, 208, 807, 1611, 1608));
            EXPECT_THAT(expected({like_1_51, like_1_52, like_1_53, like_4_81}), ElementsAre(5307, 611, 608, 7207));
        }
    }
    EXPECT_THAT(expected({like_1_94, like_2_94, like_3_94}), ElementsAre(308, 108, 0));

    // For these codes the polyclinic's volumes count as dentistry. In form25 like_2_61 stays at
    // 6000 without the 107, and like_3_71 grows by it, 807 + 107 = 914; in form25_n like_2_61 is
    // 0.
    for (const char* code : {"40", "3a", "l8"}) {
        open(form25, code);
        EXPECT_THAT(expected(variables), ElementsAre(6000, 0, 914, 911, 908)) << code;
        open(form25_n, code);
        EXPECT_THAT(expected(variables), ElementsAre(0, 0, 212, 911, 908)) << code;
    }
    EXPECT_THAT(expected({like_2_94, like_3_94}), ElementsAre(0, 108));

    // The dental panel goes by a list: "3a" sorts between "39" and "44" but is not on it.
    for (const auto& [code, panel] :
         {std::pair{"38", "801.00|104.00"}, {"l8", "801.00|104.00"}, {"3a", "101.00|104.00"}}) {
        NormsPanel shownPanel = open(form25_n, code);
        shownPanel.sheetActivated(1);
        // Text3 is the norm: 801 from dentistry, 101 from the polyclinic. Text2 comes from the
        // polyclinic in each case, 104.
        EXPECT_EQ(shown(shownPanel, {"Text3", "Text2"}), panel) << code;
    }
}

TEST_F(NormsPanelTest, TheFundsCodeIsNotCutToAnOrganisations) {
    addClasses(db.st_nr_s, "99");
    addRow(db.koiki, {{"codlpu", "99"}, {"k_kr_stac", "40"}});
    addRow(db.smo_itg_2009, {{"kod", "99"}, {"s_itg_itg", 1500}});
    addRow(db.tfoms_2009, {{"cod", "99"}, {"sum_staz", 200}});
    // The rows stand under "99", so a code cut to two characters would find them.
    EXPECT_EQ(shown(open(form25, "99001"), {"Text3", "Text7", "Text24", "Text28"}), "0.00|0|0.00|0.00");
    EXPECT_EQ(session.like[like_1_53], 0);
}

TEST_F(NormsPanelTest, RatiosWarnAbove360BeforeRounding) {
    const Record record = addSubmission(db.f14_med, "57", {{"staz_4", 1000}, {"staz_5", 3000}, {"staz_6", 360000}});
    // The three are staz_6 / staz_4 = 360000 / 1000, staz_5 / staz_4 = 3000 / 1000 and staz_6 /
    // staz_5 = 360000 / 3000.
    EXPECT_THAT(open(form25).ratios(0), ElementsAre(360, 3, 120));
    EXPECT_THAT(ui.boxes, IsEmpty());

    record.set("staz_6", Decimal(360001));
    // 360001 / 1000 is 360.001: over the limit, though the rounded ratio still reads 360.
    EXPECT_THAT(open(form25).ratios(0), ElementsAre(360, 3, 120));
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"Раб. койки д.б. не больше 360", Icon::Information, "ВНИМАНИЕ !!!"}));
    open(form25_n);
    EXPECT_EQ(ui.boxes.back().icon, Icon::Question);

    ui.clear();
    db.f14_med_foms.append(record);
    open(form25_tfoms);
    record.set("staz_5", Decimal(0));
    // A zero staz_5 zeroes all three ratios, also the one that does not divide by it.
    EXPECT_THAT(open(form25).ratios(0), ElementsAre(0, 0, 0));
    EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(NormsPanelTest, TheFundRecountsTheRegionsBeds) {
    addRow(db.koiki, {{"codlpu", "57"}, {"k_kr_stac", "9000"}, {"k_kr_stac0", "  15"}});
    addRow(db.koiki, {{"codlpu", "58"}, {"k_kr_stac", "3500"}, {"k_dn_stac", "7"}});
    EXPECT_EQ(open(form25_tfoms).text("Text7"), "");
    EXPECT_EQ(db.koiki.size(), 2);

    addRow(db.koiki, {{"codlpu", "ww"}, {"k_kr_stac", "   1"}});
    EXPECT_EQ(open(form25_tfoms_cop).text("Text7"), "   1");
    // 12500 is 9000 + 3500, counted from the organisations; the 1 held by the "ww" row is not part
    // of it.
    EXPECT_EQ(shown(open(form25_tfoms_n), {"Text7", "Text20", "Text33"}), "12500|  15|");
    EXPECT_THAT(expected({like_1_54, like_1_56, like_4_86}), ElementsAre(12500, 15, 7));
}

TEST_F(NormsPanelTest, TheFundsCurrentFormFallsBackOnTheRegionalRows) {
    addClasses(db.st_nr_s_foms, "ww");
    addClass(db.st_nr_s_foms, "99001", care::hospital, 900);
    NormsPanel panel = open(form25_tfoms_n);
    // 1812 is made of the 900s of the row under 99001. That code has no other classes, so 212 and
    // 1612 come from the "ww" rows, the 100s and 800s.
    EXPECT_THAT(expected({like_1_51, like_2_61, like_3_71}), ElementsAre(1812, 212, 1612));

    panel.sheetActivated(2);
    // Activation leaves Text9 at the hospital's 906; the click brings the dentistry's 806.
    EXPECT_EQ(shown(panel, {"Text3", "Text11", "Text9"}), "801.00|803.00|906.00");
    panel.sheetClicked(2);
    EXPECT_EQ(panel.text("Text9"), "806.00");

    open(form25_tfoms);
    EXPECT_THAT(expected({like_1_51, like_2_61}), ElementsAre(1812, 0));
}

TEST_F(NormsPanelTest, SheetsBringTheirTotalsUpToDate) {
    const Record record = addSubmission(db.f14_med_foms, "WW", {{"amb_13", 1}, {"stom_20", 5}, {"ds_apy_34", 2}});
    NormsPanel current = open(form25_tfoms_n);
    current.sheetActivated(2);
    current.sheetActivated(5);
    EXPECT_EQ(record.number("stom_222"), 6);
    EXPECT_EQ(record.number("s_dom_422"), 0);
    open(form25_tfoms_cop).sheetActivated(5);
    // form25_tfoms_n left this at 0 on the same sheet; form25_tfoms_cop totals it, and ds_apy_34
    // alone gives 2.
    EXPECT_EQ(record.number("s_dom_422"), 2);

    addSubmission(db.f14_med, "57", {{"staz_1", 1}, {"s_dom_38", 2}, {"s_dom_39", 4}});
    open(form25_n);
    // like_7_01 is staz_1 + s_dom_38, 1 + 2; like_7_02 is s_dom_39 alone.
    EXPECT_THAT(expected({like_7_01, like_7_02}), ElementsAre(3, 4));
}

}  // namespace
}  // namespace ezu::f14form
