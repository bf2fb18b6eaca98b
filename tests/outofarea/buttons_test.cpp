/*
 * Checks the out-of-area buttons of the fund's main form: forming bed days, extracting one
 * organisation and printing. click and pick build script lines for drive, while other tests call
 * the functions directly through run or attempt. Rows are added to db first, and results are read
 * from its tables, the boxes and the printed text. The order of picks and clicks matters, because
 * the extract is made for the organisation picked at that moment.
 */
#include "admin/sample/sample.h"
#include "outofarea/bed_days.h"
#include "outofarea/figures.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::outofarea {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

const QString formed = "ОКОНЧАНИЕ ФОРМИРОВАНИЯ ИНФОРМАЦИИ ";

QString click(int button) {
    return QString("click fezu2_f14_tfoms Command%1\n").arg(button);
}

QString pick(int row) {
    return QString("row fezu2_f14_tfoms List2 %1\nkey fezu2_f14_tfoms List2 Enter\n").arg(row);
}

struct OutOfArea : FundTest {
    void addFigures(const QString& code, const Decimal& days, const Decimal& cost = {}) {
        addRow(db.f14_mtr_00011n, {{"lpu_cod", code}, {"staz_6_2", days}, {"staz_05_9", cost}});
    }
    void addDepartment(const QString& code, const QString& department, const QString& category, const Decimal& days) {
        addRow(db.lpu_otd_3s, {{"n4", code}, {"otd", department}, {"kateg", category}, {"n56", days}});
    }
};

// For 57 the first figures row counts, together with departments 301 and 348 of blank category:
// 10.25 + 300 + 54.25 = 364.5, rounded to 365. The rows of 9000 must stay out. n6 has 2 + 700 =
// 702, and l1 adds that to its own 1. L1 gets 0 because codes differ by case.
TEST_F(OutOfArea, BedDaysCountOwnHospitalAndDonors) {
    for (const char* code : {"57", "58", "l1", "L1", "n6", "10", "15", "25", "22"}) {
        addRow(db.f14_f_lpu, {{"lpu_cod", code}, {"tfoms_par", "old"}});
    }
    addFigures("57", 10.25_d);
    addFigures("57", 9000);
    addDepartment("57", "301", " ", 300);
    addDepartment("57", "348", " ", 54.25_d);
    addDepartment("57", "301", "Д", 9000);
    addDepartment("57", "201", " ", 9000);
    addDepartment("ww", "3", " ", 9000);
    addDepartment("16", "301", " ", 9000);
    addDepartment("n6", "301", " ", 700);
    // Doubling days let a sum show its donors: 48 is 16 + 32, from 31 and 26, and 960 is 64 + 128
    // + 256 + 512, from 34, 35, 36 and 54.
    int days = 1;
    for (const char* code : {"l1", "n6", "16", "14", "31", "26", "34", "35", "36", "54"}) {
        addFigures(code, std::exchange(days, days * 2));
    }

    // The button is pressed twice because a second run must replace the numbers and not add to
    // them.
    EXPECT_THAT(drive(click(84) + click(84)).boxes(), ElementsAre(formed, formed));

    EXPECT_THAT(rowsOf(db.f14_f_lpu, "lpu_cod tfoms_par"),
                ElementsAre("57|       365", "58|         0", "l1|       703", "L1|         0", "n6|       702",
                            "10|         4", "15|         8", "25|        48", "22|       960"));
}

// Eleven digits do not fit the ten characters of tfoms_par. Row 57 would fit, yet it keeps its old
// text too: one bad row stops the whole write.
TEST_F(OutOfArea, BedDaysThatDoNotFitAreAnErrorNotACutNumber) {
    for (const char* code : {"57", "58"}) addRow(db.f14_f_lpu, {{"lpu_cod", code}, {"tfoms_par", "old"}});
    addFigures("58", 12345678901);

    EXPECT_FALSE(attempt(formBedDays));

    EXPECT_THAT(rowsOf(db.f14_f_lpu, "tfoms_par"), ElementsAre("old", "old"));
    EXPECT_THAT(ui.boxes, IsEmpty());
}

// The picked code is matched without its trailing blanks but with its case, so P3 stays out. A
// blank code empties the extract left by the first run and shows a different box.
TEST_F(OutOfArea, ExtractHoldsAllRowsOfThePickedOrganisationOrNone) {
    addFigures("p3", 2);
    addFigures("P3", 5);
    addFigures("p3", 1);

    session.dogcod_a = "p3    ";
    run(extractPickedOrganisation);
    EXPECT_THAT(rowsOf(db.f14_mtr_00011n_mo, "lpu_cod staz_6_2"), ElementsAre("p3|2", "p3|1"));

    session.dogcod_a = "  ";
    run(extractPickedOrganisation);
    EXPECT_TRUE(db.f14_mtr_00011n_mo.isEmpty());
    EXPECT_THAT(ui.boxes, ElementsAre(Box{formed, Icon::Question, "ВНИМАНИЕ !!!!!!", 1500},
                                      Box{"(2015)НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ПО ЛПУ(66):   ",
                                          Icon::None, "ВНИМАНИЕ !!!!  СДЕЛАЙТЕ РАСЧЕТ НОРМАТИВОВ(нажм.кл)"}));
}

// The 999 of ww is replaced by the sum of the others, 20 + 6 = 26. Button 106 extracts 57, the
// first in the list; picking 58 after that must not change whose name the print from 107 carries.
TEST_F(OutOfArea, PrintsLeaveOutTheRegionalRowAndNameTheExtractsOwner) {
    addRow(db.f14_lpu, {{"lpu_cod", "57"}, {"lpu_name", "Первая"}});
    addRow(db.f14_lpu, {{"lpu_cod", "58"}, {"lpu_name", "Вторая"}});
    addFigures("ww", 999);
    addFigures("58", 20, 7.5_d);
    addFigures("57", 6, 100);

    const Transcript shown = drive(click(101) + click(98) + click(100) + pick(1) + click(106) + pick(2) + click(107));

    EXPECT_THAT(shown.boxes(), ElementsAre(formed, formed, formed, formed));
    EXPECT_THAT(rowsOf(db.f14_mtr_00011n, "lpu_cod staz_6_2"), ElementsAre("58|20", "57|6", "ww|26"));
    EXPECT_THAT(shown.printed("inpg_2015-f"), AllOf(HasText("всего 26 107,50"), HasText("оплачено: 107,50")));
    EXPECT_THAT(shown.printed("inpg_2015_ig2015_lpu"),
                AllOf(HasText("Вторая (код 58) Стационар Случаи лечения, всего 20 7,50"), Not(HasText("ww"))));
    EXPECT_THAT(shown.printed("prot_lpu_09_2015MTR"), AllOf(HasText("Первая (код 57)"), HasText("всего 6 100,00")));
}

TEST(OutOfAreaOfTheSampleRegion, EveryPrintShowsFigures) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const QString script = signInLines(Edition::Fund, "TFOMSV", "12345") + '\n' + click(98) + click(100) + click(107);
    const Transcript shown = driveFromStart(root.path(), Edition::Fund, script);

    EXPECT_EQ(shown.layouts().size(), 3);
    for (const QString& layout : shown.layouts()) EXPECT_THAT(shown.printed(layout), HasText("Случаи лечения, дети"));
}

}  // namespace
}  // namespace ezu::outofarea
