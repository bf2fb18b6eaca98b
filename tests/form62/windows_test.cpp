/*
 * Drives the windows of form 62 by short scripts and checks both what they store and what they
 * show or print. The fixture gives three organisations figures derived from their codes, so a
 * total tells which of them were included. drivePanel() fills in the window names, runs the script
 * and reports failed steps; the transcript it returns holds the texts, boxes and prints to check.
 * The last test runs its action directly.
 */
#include "form62/groups.h"
#include "form62/quick_exit.h"
#include "platform/files/files.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::form62 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Form62Windows : FundTest {
    Form62Windows() {
        for (const QString code : {"57", "12", "33"}) {
            addSubmission(db.f14_lpu, code,
                          {{"lpu_name", "Больница " + code}, {"s_0", 2}, {"t_0", 1}, {"c_0", 2}, {"otm_62", "+"}});
            // With 12 and 57 marked, staz_71 totals 12.25 + 57.25 = 69.50 and opl_tr_1 totals 69.
            addSubmission(db.med14_s, code, {{"staz_71", code.toInt() + 0.25_d}, {"opl_tr_1", code.toInt()}});
        }
    }

    Transcript drivePanel(QString script) {
        const Transcript seen = drive(script.replace("PANEL", "fezu2_f14_tfoms").replace("LIST", "rew_f62_s_tfoms"));
        EXPECT_THAT(seen.failures(), IsEmpty());
        return seen;
    }
};

TEST_F(Form62Windows, MarkedOrganisationsReachAnOpenViewAndThePrints) {
    // The view opened by Command12 stays open while the list recalculates, and must show the new
    // total. In the list, 12 and 33 are marked, 33 is unmarked again, and 4, which is no code
    // here, leads to 57.
    const Transcript seen = drivePanel(R"(
        click PANEL Command12
        click PANEL Command15
        row LIST Grid1 1
        key LIST Grid1 Enter
        row LIST Grid1 2
        key LIST Grid1 Enter
        dump LIST
        key LIST otm_62 Enter
        type LIST Text1 4
        key LIST lpu_cod Enter
        click LIST Command15
        dump form_f62_r2
        answer yes
        click PANEL Command14
        click PANEL Command14
        click PANEL Command19
    )");
    EXPECT_EQ(seen.text("rew_f62_s_tfoms", "Grid1").count('+'), 2);
    EXPECT_THAT(rowsOf(db.f62_r2_r7, "cod"), ElementsAre("12", "57", "**"));
    EXPECT_EQ(seen.text("form_f62_r2", "txtR10_16"), "69.50");
    // The single Yes serves the first click of Command14; the second click, unanswered, starts
    // with forma_f62_tfoms instead.
    EXPECT_THAT(seen.layouts(), ElementsAre("forma_f62__lpu", "forma_f62s_tfoms", "forma_f62_tfoms", "forma_f62s_tfoms",
                                            "forma_f62_lpu_itg0"));
    EXPECT_THAT(seen.printed("forma_f62__lpu"), HasText("Больница 57"));
    EXPECT_THAT(seen.printed("forma_f62_tfoms"), HasText("Больничные 04 2 0 0 2 0"));
    EXPECT_THAT(seen.printed("forma_f62_tfoms"), HasText("10 руб. 0,00 0,00 69,50"));
    EXPECT_THAT(seen.printed("forma_f62s_tfoms"), HasText("заработная плата 03 0,00 69,00"));
    EXPECT_THAT(seen.printed("forma_f62_lpu_itg0"), HasText("Больница 12 12,25"));
}

TEST_F(Form62Windows, AGroupComesFromItsFileAndSectionOneIsCorrectedThroughTheBar) {
    // Codes may be separated by commas or spaces, and XX, which has no organisation, is left out
    // of the listing.
    writeFile(session.root.path(groupsFileName), "[9]\ntitle=Луговской район\ncodes=33, 57 XX\n");
    const Transcript seen = drivePanel(R"(
        click PANEL Command15
        row LIST Optiongroup2 9
        click LIST Command2
        click PANEL Command11
        type form_f62_r1 txtR3_02 7
        click form_f62_r1 cmdEdit
        type form_f62_r1 txtR4_02 8
        click form_f62_r1 cmdExit
        run form_f62_r1_k
        type form_f62_r1_k txtR11_17 9
    )");
    EXPECT_THAT(rowsOf(db.f62_r2_r7, "naim"), ElementsAre("Больница 33", "Больница 57", "Луговской район"));
    // The 7 typed before cmdEdit is not kept and the 8 typed after it is; form_f62_r1_k stores its
    // 9 without such a step.
    EXPECT_THAT(rowsOf(db.f62_r1, "r0_02 r3_02 r4_02 r11_17"), ElementsAre("2|0|8|9"));
    // With an empty buffer "<<<" has asked nothing and stored nothing.
    EXPECT_EQ(seen.boxes().back(), "РАСЧЕТ ЗАКОНЧЕН");
    EXPECT_EQ(db.med14_s.size(), 3);
}

TEST_F(Form62Windows, TheViewsOwnButtonsPrintTheErrorListAndFormFourteen) {
    const Transcript seen = drivePanel(R"(
        click PANEL Command13
        type form_f62_r7 txtR02_8 5
        click form_f62_r7 Command3
        click PANEL Command11
        click form_f62_r1 cmdPrint
    )");
    // Typing into a view with no calculated row must not create one.
    EXPECT_TRUE(db.f62_r7.isEmpty());
    EXPECT_THAT(seen.layouts(), ElementsAre("prot_ohib"));
    EXPECT_EQ(seen.boxes().back(), "Вы действительно хотите печатать форму F-14 без отработки ошибок ?");
}

TEST_F(Form62Windows, TheOlderFormTakesTypedMarks) {
    // The marks set by the fixture no longer count: 33, the second row, is the one marked by
    // typing.
    drivePanel(R"(
        run rew_f62_tfoms
        row rew_f62_tfoms Grid1 2
        type rew_f62_tfoms otm_62 +
        click rew_f62_tfoms Command15
    )");
    EXPECT_THAT(rowsOf(db.f62_r7, "r01_8"), ElementsAre("33"));
    EXPECT_TRUE(db.f62_r2_r7.isEmpty());
}

TEST_F(Form62Windows, TheQuickExitStoresAnUnsavedRecordWithoutItsMoneyLines) {
    addSubmission(db.f14_med, "57", {{"staz_71", 5}, {"opl_tr_1", 6}, {"stom_222", 7}, {"pr", "*"}});
    ui.answers = {Answer::Yes};
    run(leaveQuickly);
    // 5 and 7 replace the stored figures, but opl_tr_1 keeps its old 57 instead of taking the
    // buffer's 6.
    EXPECT_EQ(rowsOf(db.med14_s, "lpu_cod staz_71 opl_tr_1 stom_222 pr").front(), "57|5|57|7|*");
    EXPECT_EQ(ui.texts().back(), "Файл сохранен по корректировке");
}

}  // namespace
}  // namespace ezu::form62
