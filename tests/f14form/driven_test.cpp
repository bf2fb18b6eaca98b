/*
 * Runs whole sessions of the program from text scripts of clicks, typed values, picked paths and
 * answers, then checks the transcript: boxes shown, forms printed and controls dumped. The tables
 * are checked as well, since a script acts on the same data that the fixture filled. The lines of
 * a script run in order, and each depends on the state left by those before it.
 */
#include "db/submissions.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using OrganisationsForm = OrganisationTest;
using FundsForm = FundTest;

TEST_F(OrganisationsForm, IsFilledInSavedPrintedAndLeft) {
    const Transcript run = drive(R"(
        click fezu2_f14 Commandgroup1.Command1
        type form25_n staz_4 2
        type form25_n staz_5 6
        type form25_n staz_6 730
        type form25_n amb_13 10
        type form25_n stom_20 5
        type form25_n ruk_0 Иванова
        page form25_n 1
        dump form25_n
        click form25_n Command11
        click form25_n Command10
        answer yes
        click form25_n Command3
        click form25_n Command2
        close form25_n
        type form25_n s_dom_425 77
        click form25_n Command4
        dump fezu2_f14)");

    EXPECT_THAT(run.failures(), IsEmpty());
    // 730 / 2 is 365, above the limit of 360; the 121.67 of the next check is 730 / 6.
    EXPECT_THAT(run.boxes(), Contains("Раб. койки д.б. не больше 360"));
    EXPECT_EQ(run.text("form25_n", "Pg25.Page1.Text10"), "121.67");
    EXPECT_EQ(run.text("form25_n", "Text8"), "Июнь");
    EXPECT_THAT(run.printed("forma_f14_oms_06n"), HasText("Иванова"));
    const Record stored = findSubmission(db.med14_s, {"57", {"2020", "2 ", "6 "}});
    // Not typed by the script: it is the total of amb_13 and stom_20, 10 + 5.
    EXPECT_EQ(stored.number("stom_222"), 15);
    // The 77 is typed after the form's other buttons were clicked, so Command4 is the one that
    // carried it to the store.
    EXPECT_EQ(stored.number("s_dom_425"), 77);
}

TEST_F(FundsForm, TheEightSheetFormWritesItsOwnRecordToTheChosenFolder) {
    addSubmission(db.f14_med_foms, "99001", {{"staz_1", 3}});
    const QTemporaryDir folder;
    const Transcript run = drive(R"(
        run form25_tfoms_cop
        pick )" + folder.path() + R"(
        click form25_tfoms_cop Command4
        click form25_tfoms_cop Command6
        click form25_tfoms_cop Command12
        key ohib_f14 Grid1 Esc
        answer yes
        click form25_tfoms_cop cmdExit
        dump fezu2_f14_tfoms)");

    // The list is exact and in order: the yes answers the second box, and the third confirms the
    // save that followed.
    EXPECT_THAT(run.boxes(),
                ElementsAre("ЗАПРОС ОБРАБОТАН УСПЕШНО:", "ВНИМАНИЕ !!! ДАННЫЕ НЕ СОХРАНЕНЫ И МОГУТ БЫТЬ ПОТЕРЯНЫ !",
                            "Файл сохранен по вводу вновь"));
    EXPECT_EQ(Table::read(folder.filePath("F14_MED_A.DBF")).first().number("staz_1"), 3);
    EXPECT_EQ(db.med14_s.first().number("staz_1"), 3);
    EXPECT_THAT(run.valuesOf("dump", "form"), IsEmpty()) << "the program has ended";
}

TEST_F(FundsForm, ControlsAnswerToTheirHoldersAndVariables) {
    addSubmission(db.f14_med_foms, "99001", {{"pr", "*"}, {"ruk_0", "Иванова"}});
    const Transcript run = drive(R"(
        run form25_tfoms
        click form25_tfoms n2
        click form25_tfoms mes_2008
        click form25_tfoms ras_1
        click form25_tfoms Page3.txtStom_222
        click form25_tfoms BUTTONSET1.cmdPrint)");
    EXPECT_THAT(run.printed("forma_f14_oms_03f"), HasText("Иванова"));
}

TEST_F(FundsForm, TheDayHospitalRatioBoxesStandUnfilled) {
    // The fund's current form has the organisation's ratio boxes on both sheets, but computes only the hospital's.
    addSubmission(db.f14_med_foms, "99001", {{"ds_by_26", 2}, {"ds_by_27", 4}, {"ds_by_28", 8}});
    // Ratios of 2, 4 and 8 cannot come out as zero, so 0.00 means that nothing was computed.
    QStringList ratioBoxes;
    const Transcript run = drive("run form25_tfoms_n \n page form25_tfoms_n 4 \n dump form25_tfoms_n");
    for (const QJsonValue& entry : run.controls("form25_tfoms_n")) {
        const QJsonObject control = entry.toObject();
        // Names come with their containers in front, and both sheets end theirs alike, so the page
        // number has to tell them apart.
        const QString name = control["name"].toString().section('.', -1);
        if (QStringList{"Text8", "Text9", "Text10"}.contains(name) && control["page"].toInt() == 4) {
            ratioBoxes << name + "=" + control["text"].toString().trimmed();
        }
    }
    EXPECT_THAT(ratioBoxes, testing::UnorderedElementsAre("Text8=0.00", "Text9=0.00", "Text10=0.00"));
}

TEST_F(FundsForm, TheErrorListHandsThePanelBackToTheHospital) {
    addSubmission(db.f14_med_foms, "WW");
    addRow(db.st_nr_s_foms, {{"n4", "ww"}, {"otd_cod", "  3"}, {"norm", 30}});
    addRow(db.st_nr_s_foms, {{"n4", "ww"}, {"otd_cod", "  1"}, {"norm", 10}});
    const QString onPolyclinic = "run form25_tfoms_n \n page form25_tfoms_n 2 \n click form25_tfoms_n Command4 \n";
    const QString errorList = "click form25_tfoms_n Command1 \n close form_f14_ohib \n";
    // The polyclinic's row has norm 10 and the hospital's 30. Closing the error list activates the
    // form again, which loads the hospital's row although the polyclinic sheet was the last one
    // chosen.
    EXPECT_EQ(drive(onPolyclinic + "dump form25_tfoms_n").text("form25_tfoms_n", "Text3"), "10.00");
    EXPECT_EQ(drive(onPolyclinic + errorList + "dump form25_tfoms_n").text("form25_tfoms_n", "Text3"), "30.00");
}

}  // namespace
}  // namespace ezu
