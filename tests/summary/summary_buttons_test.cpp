/*
 * Runs the summaries behind the fund panel's buttons through the real windows and looks at the
 * tables they leave. The four submissions hold 1, 10, 100 and 1000 in staz_7, so the digits of a
 * total tell which of them were counted and whether one was counted twice.
 */
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu {
namespace {

using testing::ElementsAre;

struct SummaryButtons : FundTest {
    SummaryButtons() {
        int unit = 1;
        for (const QString code : {"57", "63", "l1", "l9"}) {
            addSubmission(db.med14_s, code, {{"staz_7", unit}});
            unit *= 10;
        }
    }
};

// Leaving a review form stores its summary, so each run meets those of the runs before it.
TEST_F(SummaryButtons, NoOrderOfRunsCountsASummaryOrChangesASubmission) {
    // Equal to the sum of the four, so a summary that also counted this regional row would show
    // 2222.
    addSubmission(db.med14_s, "WW", {{"staz_7", 1111}});
    const auto press = [](const QString& button, const QString& form) {
        return QString("click fezu2_f14_tfoms %1\nclick %2 Command13\n").arg(button, form);
    };
    const QString earlier = "form25_tfoms_n", older = "form25_tfoms";
    // Each total is what the fund's row holds after the last command of its script: 10 is 63
    // alone, 100 is l1 alone and 1111 all four.
    const std::vector<std::pair<QString, QString>> runs{
        {press("Command66", earlier), "10"},
        {press("Command49", earlier) + press("Command4", older), "1111"},
        {press("Command17", older), "100"},
        {"click fezu2_f14_tfoms Command63\n" + press("Command41", earlier), "1111"},
        {"run fezu2_f14_tfoms_s\nclick fezu2_f14_tfoms_s Commandgroup1.Command1\nclick form25_tfoms Command13", "1111"},
    };
    for (const auto& [script, total] : runs) {
        EXPECT_EQ(drive(script).failures(), QStringList());
        // One 99001 row is expected after every run, so a later summary has to replace the earlier
        // one. The other five rows must stay unchanged.
        EXPECT_THAT(rowsOf(db.med14_s, "lpu_cod staz_7"),
                    ElementsAre("57|1", "63|10", "l1|100", "l9|1000", "WW|1111", "99001|" + total))
            << script.toStdString();
    }
}

TEST_F(SummaryButtons, RailwaySummaryIsPrintedInTheFundsNameEvenAfterAGroupSummary) {
    const Transcript seen = drive(R"(
        click fezu2_f14_tfoms Command66
        click form25_tfoms_n Command13
        click fezu2_f14_tfoms Command16
        answer no
        answer yes
        click form25_tfoms Command13
    )");

    EXPECT_THAT(seen.layouts(),
                ElementsAre("forma_f14_oms_00f2", "forma_f14_oms_01f", "forma_f14_oms_02f", "forma_f14_oms_03f"));
    // Command66 comes to 10 in the test above. Here only the 1 of organisation 57 may remain,
    // under the fund's code and name.
    EXPECT_THAT(rowsOf(db.f14_med_foms, "lpu_cod lpu_name staz_7"), ElementsAre("99001|Фонд|1"));
    EXPECT_THAT(rowsOf(db.prom_f14, "per_1"), ElementsAre("Формирование формы F-14 МЕД (Сводная-4 МПС)"));
}

}  // namespace
}  // namespace ezu
