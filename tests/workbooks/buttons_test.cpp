/*
 * Clicks the workbook buttons of the main forms in both editions and checks the access code and
 * the year that guard them. The fund's test runs one long script over a table of buttons and
 * judges it by counting boxes. The organisation's test follows an export and a load through to the
 * written cell and the stored record.
 */
#include "app/secrets.h"
#include "fixture.h"

namespace ezu::workbooks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using FundWorkbookButtons = FundTest;
using OwnWorkbookButtons = OrganisationTest;

const auto warning = HasText("ПРЕЖДЕ ЧЕМ ЗАГРУЗИТЬ В ПАКЕТ ДАННЫЕ");
const QString wrongCode = "Неверен пароль для работы с программой";
const QString wrongYear = "Неправильно задан год:";

TEST_F(FundWorkbookButtons, EachHasItsAccessCodeAndEarliestYear) {
    setAccessCode(session.settings, AccessCode::WorkbookLoad, "222222");
    setAccessCode(session.settings, AccessCode::SecondWorkbook, "333333");
    // Each row gives the button's number, the code typed for it and the earliest year it accepts.
    const std::tuple<int, QString, int> buttons[] = {
        {75, "222222", 2014}, {76, "222222", 2014}, {77, "333333", 2014}, {78, "222222", 2014}, {79, "222222", 2014},
        {80, "222222", 2015}, {81, "", 2015},       {82, "333333", 2015}, {83, "", 2015},
    };
    QString script;
    // Each button is clicked twice, first with the year before its earliest and then with the
    // earliest itself. For 75 that is 2013, which is refused, and 2014, which is not.
    for (const auto& [number, code, year] : buttons) {
        script += QString(R"(type fezu2_f14_tfoms Text7 %2
                             type fezu2_f14_tfoms Text1 %3
                             click fezu2_f14_tfoms Command%1
                             type fezu2_f14_tfoms Text1 %4
                             click fezu2_f14_tfoms Command%1
                          )")
                      .arg(QString::number(number), code, QString::number(year - 1), QString::number(year));
    }
    // Text1 still holds 2015 from the last row, a year that Command82 accepts, so the wrong code
    // is all that stops this click. A last row with an earlier year would spoil that.
    const Transcript seen = drive(script + "type fezu2_f14_tfoms Text7 222222\nclick fezu2_f14_tfoms Command82");

    // Exactly one refusal for each button means that no earliest year was refused.
    EXPECT_EQ(seen.boxes().count(wrongYear), std::ssize(buttons));
    EXPECT_EQ(seen.boxes().count(wrongCode), 1);
    EXPECT_THAT(seen.boxes().last(2), ElementsAre(warning, wrongCode));
    EXPECT_THAT(seen.failures(), IsEmpty());
}

TEST_F(OwnWorkbookButtons, TheTemplateIsFilledAndAReceivedWorkbookLoaded) {
    setAccessCode(session.settings, AccessCode::OrganisationLoad, "444444");
    addSubmission(db.med14_s, "57", {{"staz_7", 1234567.89_d}});
    putWorkbook(session, "INP_EXEL/f_14med_MO_22019_990057.xls", {{{5, 7, 4}, 300}});
    const Transcript seen = drive(R"(click fezu2_f14 Command76
                                     click fezu2_f14 Command75
                                     type fezu2_f14 Text8 444444
                                     click fezu2_f14 Command75)");

    // The first Command75 comes before any code is typed and ends in the refusal. The load after
    // the code is judged by the stored amb_13 instead of its boxes.
    EXPECT_THAT(seen.boxes().mid(0, 3), ElementsAre(finalBox("Больница 57", "57    ").text, warning, wrongCode));
    expectCells(session.dataPath("OUT_EXEL/f_14med_MO_12020_990057.xls"), {{{4, 12, 7}, 1234567.89_d}});
    EXPECT_EQ(findSubmission(db.med14_s, {"57", {"2019", "4 ", "12"}}).number("amb_13"), 300);
}

}  // namespace
}  // namespace ezu::workbooks
