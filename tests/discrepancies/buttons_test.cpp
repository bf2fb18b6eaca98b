/*
 * Works the buttons of the form fezu2_f14_tfoms through driver scripts and compares the tables and
 * printed texts that result. One test fills the tables by hand and follows its figures into each
 * total and print. The other signs in to a generated sample, opens the form from a list and asks
 * that each print has data. Both finish with the same run of print buttons.
 */
#include "admin/sample/sample.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::discrepancies {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using DiscrepancyButtons = FundTest;

// Gives one script line per button, in the order listed, so {89, 87} clicks Command89 first.
QString clicks(std::initializer_list<int> buttons) {
    QString script;
    for (const int button : buttons) script += QString("click fezu2_f14_tfoms Command%1\n").arg(button);
    return script;
}

// Eight buttons, which is where the eight layouts expected of the sample come from.
const QString allPrints = clicks({86, 88, 90, 91, 93, 96, 97, 103});

TEST_F(DiscrepancyButtons, TotalsAreRebuiltAndNeverPrintedTwice) {
    // This ww row plays a total left from an earlier run: its 999 must give way to 20 + 10 = 30.
    addRow(db.f14_med_2015n, {{"lpu_cod", "ww"}, {"staz_6", 999}});
    addRow(db.f14_med_2015n, {{"lpu_cod", "58"}, {"lpu_name", "Вторая"}, {"staz_6", 20}, {"s_dom_422", 7.5_d}});
    addRow(db.f14_med_2015n, {{"lpu_cod", "57"}, {"lpu_name", "Первая"}, {"staz_6", 10}, {"amb_13", 4}, {"amb_17", 9}});
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "57"}, {"staz_6_2", 6}});
    addSubmission(db.med14_s, "57", {{"lpu_name", "Первая"}, {"staz_6", 13}, {"amb_13", 4}, {"amb_17", 9}});

    // Command87 is clicked twice, yet each table must end with a single ww row.
    const Transcript shown = drive(clicks({89, 87, 87, 95, 94}) + allPrints);

    EXPECT_THAT(shown.failures(), IsEmpty());
    EXPECT_THAT(shown.boxes(), testing::Contains(HasText("zagr_2015_nov_lpu не входит в поставку")));
    EXPECT_THAT(rowsOf(db.f14_med_2015n, "lpu_cod staz_6"), ElementsAre("58|20", "57|10", "ww|30"));
    EXPECT_THAT(rowsOf(db.f14_mtr_00011n, "lpu_cod staz_6_2"), ElementsAre("57|6", "ww|6"));
    EXPECT_THAT(shown.printed("inpg_2015"), HasText("Итого 0 6 0,00"));
    // Still 30: adding the ww row to the rows it totals would print 60.
    EXPECT_THAT(shown.printed("inpg_2015_osn"), HasText("койко-дней 30 "));
    EXPECT_THAT(shown.printed("inpg_2015_osn_lpu"), HasText("Итого 30 0,00 4 0 9,00"));
    // 10 is the table's staz_6 for 57 and 13 the submitted one, hence -3.
    EXPECT_THAT(shown.printed("inpg_2015_osn_r"), HasText("койко-дней объем 10 13 -3"));
    EXPECT_THAT(shown.printed("inpg_2015_osn_lpu0_w"), testing::AllOf(HasText("целью 4 9,00"), Not(HasText("Вторая"))));
    EXPECT_THAT(shown.printed("inpg_2015_osn_lpu0_ww"), testing::AllOf(HasText("помощи 7,50"), Not(HasText("целью"))));
    EXPECT_THAT(shown.printed("prot_lpu_09_2015"), HasText("Нет данных"));
}

TEST(DiscrepanciesOfTheSampleRegion, EveryPrintShowsFigures) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const Transcript shown = driveFromStart(root.path(), Edition::Fund,
                                            signInLines(Edition::Fund, "TFOMSV", "12345") +
                                                "\nkey fezu2_f14_tfoms List2 Enter\n" + clicks({102, 92}) + allPrints);

    EXPECT_THAT(shown.failures(), IsEmpty());
    EXPECT_EQ(shown.layouts().size(), 8);
    for (const QString& layout : shown.layouts()) EXPECT_THAT(shown.printed(layout), Not(HasText("Нет данных")));
}

}  // namespace
}  // namespace ezu::discrepancies
