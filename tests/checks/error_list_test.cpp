#include <QImage>
#include <QPalette>
#include <QPixmap>

#include "checks/windows/error_list_form.h"
#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu::checks {
namespace {

using ErrorList = OrganisationTest;

TEST_F(ErrorList, OpensOverTheEntryFormAndPrintsWhatItsControlsFoundOnce) {
    addSubmission(db.f14_lpu, "57");
    addRow(db.st_nr_15, {{"n4", "57"}, {"otd_cod", "  3"}, {"n2", "2020"}, {"n3_start", "06"}});
    addSubmission(db.med14_s, "57", {{"ds_by_29", 100}});
    const Transcript shown = drive(R"(
        click fezu2_f14 Commandgroup1.Command1
        click form25_n Command11
        click form25_n Command1
        click form_f14_ohib Command1
        key form_f14_ohib Enter
        key form_f14_ohib Grid1 Esc
    )");
    EXPECT_THAT(shown.failures(), testing::IsEmpty());
    // Enter after the print goes to the list, as the keyboard did before it, and does not print again.
    EXPECT_THAT(shown.layouts(), testing::ElementsAre("prot_ohib"));
    EXPECT_THAT(shown.printed("prot_ohib"), HasText("Всего записей: 3"));
    EXPECT_THAT(shown.valuesOf("close", "form"), testing::Contains("form_f14_ohib"));
}

using FundsErrorList = FundTest;

TEST_F(FundsErrorList, TheFirstRowShowsItsColourAsTheOthersDo) {
    // Only the first row is an information row: drawn selected, the list would show no green at all.
    addRow(db.ohib_f14, {{"str0", "ИНФ.№6"}, {"ohib", "Справка по оплате"}});
    addRow(db.ohib_f14, {{"str0", "стр.16"}, {"ohib", "Строка 16 д.б. не более строки 15"}});
    run(openErrorList);
    Form* form = findOpenForm(session.desktop, "form_f14_ohib");
    ASSERT_TRUE(form);
    const QImage image = form->grab().toImage();
    form->close();

    const auto pixelsOf = [&image](QColor colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
        }
        return count;
    };
    EXPECT_GT(pixelsOf(QColor(0, 185, 47)), 0);
    EXPECT_GT(pixelsOf(QColor(255, 0, 0)), 0);
    EXPECT_EQ(pixelsOf(form->palette().color(QPalette::Highlight)), 0);
}

}  // namespace
}  // namespace ezu::checks
