#include "support/installation.h"

namespace ezu::checks {
namespace {

using ErrorList = OrganisationTest;

TEST_F(ErrorList, OpensOverTheEntryFormAndPrintsWhatItsControlsFound) {
    addSubmission(db.f14_lpu, "57");
    addRow(db.st_nr_15, {{"n4", "57"}, {"otd_cod", "  3"}, {"n2", "2020"}, {"n3_start", "06"}});
    addSubmission(db.med14_s, "57", {{"ds_by_29", 100}});
    const Transcript shown = drive(R"(
        click fezu2_f14 Commandgroup1.Command1
        click form25_n Command11
        click form25_n Command1
        click form_f14_ohib Command1
        key form_f14_ohib Grid1 Esc
    )");
    EXPECT_THAT(shown.failures(), testing::IsEmpty());
    EXPECT_THAT(shown.printed("prot_ohib"), HasText("Всего записей: 3"));
    EXPECT_THAT(shown.valuesOf("close", "form"), testing::Contains("form_f14_ohib"));
}

}  // namespace
}  // namespace ezu::checks
