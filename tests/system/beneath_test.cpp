// The lists and views that stay beneath the program's other windows.
#include "support/installation.h"

namespace ezu {
namespace {

using Beneath = FundTest;

// For "form_f14_pr" this gives "run form_f14_pr" and "dump form_f14_pr" on two lines. The final
// line break lets a caller append a further command.
QString openAndDump(const QStringList& forms) {
    QString script;
    for (const QString& form : forms) script += "run " + form + "\ndump " + form + '\n';
    return script;
}

TEST_F(Beneath, ListsAndViewsStayBeneathAndOtherWindowsDoNot) {
    const QStringList beneath{
        "form_f14_ohib",         "form_f14_pr_s", "form_f14_pr_s_arx", "form_f14_pr_statys_0", "form_f14_pr_statys",
        "form_f14_bux_statys_0", "form_f62_r1",   "form_f62_r1_k",     "form_f62_r2",          "form_f62_r7"};
    const QStringList above{"form_f14_pr", "form_f14-f_bux_lpu", "rew_f62_s_tfoms"};
    const Transcript seen = drive(openAndDump(beneath + above) + "dump fezu2_f14_tfoms");

    for (const QString& form : beneath) EXPECT_TRUE(seen.keptBeneath(form)) << form.toStdString();
    // The script only dumps "fezu2_f14_tfoms" and has no run line for it, so it is missing from
    // `above` and is added here.
    for (const QString& form : above + QStringList{"fezu2_f14_tfoms"}) {
        EXPECT_FALSE(seen.keptBeneath(form)) << form.toStdString();
    }
}

TEST_F(Beneath, TheErrorListOpenedOverAModalFormShowsAboveIt) {
    const Transcript seen = drive(R"(
        run form25_tfoms_n
        click form25_tfoms_n Command1
        dump form_f14_ohib)");
    EXPECT_EQ(seen.openedForms().back(), "form_f14_ohib");
    // The test before expects this same form to be kept beneath. Opened over a modal form it must
    // not be, so the answer depends on how a form is opened and not on its name alone.
    EXPECT_FALSE(seen.keptBeneath("form_f14_ohib"));
}

}  // namespace
}  // namespace ezu
