/*
 * Checks the organisation's side of the program, above all how setting up a period fills the work
 * tables from stored submissions and volumes, and what is refused or undone when that cannot be
 * finished. The fixture works as organisation 57 in June 2020, and rows have to be added before
 * the setup that is to find them. The remaining tests follow figures through the forms, the
 * workbook template, the accounting load and the prints.
 */
#include "browser/full_print.h"
#include "panels/maintenance.h"
#include "panels/period_setup.h"
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu::panels {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

struct OrganisationPanel : OrganisationTest {
    void addHospitalVolumes(const QString& code, const QString& month) {
        addRow(db.st_nr_15, {{"n4", code}, {"otd_cod", "  3"}, {"n2", "2020"}, {"n3_start", month}});
    }
    // Called by the tests themselves once their rows are in place; googletest's own hook is SetUp,
    // with a capital. The result leaves the callback through a captured variable, which stays
    // false if setUpPeriod does not return.
    bool setUp() {
        bool ready = false;
        run([&](Session& running) { ready = setUpPeriod(running); });
        return ready;
    }
};

TEST_F(OrganisationPanel, SavedFiguresAreFoundAgainAfterARestart) {
    // Ends with a line break so that further commands can be appended directly.
    const QString openMarch = R"(type fezu2_f14 Text2 1
                                 type fezu2_f14 Text5 3
                                 click fezu2_f14 Commandgroup1.Command1
                                )";
    const Transcript first = drive(openMarch + R"(type form25_n staz_7 1234,56
                                                  click form25_n Command10
                                                  click form25_n Command13
                                                  dump fezu2_f14)");
    EXPECT_THAT(first.openedForms(), ElementsAre("passin_f14", "fezu2_f14", "form25_n", "fezu2_f14"));
    EXPECT_EQ(first.text("fezu2_f14", "Text7"), "Март");
    EXPECT_EQ(db.prom_f14.first().trimmed("per_1"), "Формирование формы F-14 МЕД");

    // A second start opens the same month and has to find the figure in what the first one stored.
    // It was typed with a decimal comma and reads back with a point.
    EXPECT_EQ(drive(openMarch + "dump form25_n").text("form25_n", "staz_7"), "1234.56");
}

TEST_F(OrganisationPanel, TheWorkTablesGetTheOwnSubmissionAndVolumes) {
    addSubmission(db.med14_s, "58", {{"staz_7", 1}});
    // The figures are taken over, but the mark in pr is blanked and the old name gives way to the
    // organisation's present one.
    addSubmission(db.med14_s, "57", {{"staz_7", 20}, {"pr", "W"}, {"lpu_name", "Прежнее имя"}});
    // Some columns are left behind on purpose of the check: the sum below is 3 and not 7, so
    // str_12_5 is not carried over. Likewise s_62_2 yields 6 and not 11, without str_01_3.
    addSubmission(db.s_0_0a, "57", {{"str_12_4", 3}, {"str_12_5", 4}});
    addSubmission(db.s_62_2, "57", {{"str_01_3", 5}, {"str_02_3", 6}});
    addSubmission(db.s_3_0, "57");
    // Two equal rows, since r_3_0 has to receive both and not just the first.
    addSubmission(db.s_3_0, "57");
    addRow(db.r_u_62_02, {{"kod", "57"}, {"n7", 70}});
    addRow(db.f14_med_2015n, {{"lpu_cod", "57001"}});
    addHospitalVolumes("58", "05");
    addHospitalVolumes("57", "06");

    ASSERT_TRUE(setUp());
    EXPECT_EQ(db.f14_med.first().number("staz_7"), 20);
    EXPECT_EQ(db.f14_med.first().text("pr"), " ");
    EXPECT_EQ(db.f14_med.first().trimmed("lpu_name"), "Больница 57");
    EXPECT_EQ(db.f14_med_5.first().text("lpu_cod"), "57    ");
    EXPECT_EQ(db.r_0_0a.first().sum({"str_12_4", "str_12_5"}), 3);
    EXPECT_EQ(db.r_62_2.first().sum({"str_01_3", "str_02_3"}), 6);
    // The 70 of n7 counts twice in this sum, hence 140.
    EXPECT_EQ(db.r_62_2g.first().sum({"str_01_4", "str_01_5"}), 140);
    EXPECT_EQ(db.r_3_0.size(), 2);
    EXPECT_EQ(db.st_nr_s.size(), 1);
    const QString none = "(2018)НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ПО ";
    // These notices do not stop the setup, which returned true above. The volumes of 57 are there,
    // so no notice of missing data is expected for them.
    EXPECT_THAT(ui.texts(), ElementsAre(none + "69", none + "71", none + "65", none + "66",
                                        " (2018)НОРМАТИВЫ НЕ ПОЛНОСТЬЮ ВВЕДЕНЫ ПО ЛПУ"));
}

TEST_F(OrganisationPanel, TheFirstCalculationOfANewOrganisationNamesEveryRecordItMakes) {
    // The sole stored submission is in s_0_0, so the other work tables have nothing to copy a name
    // from, and this one brings an outdated name.
    addSubmission(db.s_0_0, "57", {{"str_01_3", 7}, {"lpu_name", "Прежнее имя"}});
    ASSERT_TRUE(setUp());
    for (const Table* work : {&db.f14_med, &db.f14_med_5, &db.f14_med_55, &db.r_0_0, &db.r_0_0a}) {
        // Stops the test before first() is asked of an empty table.
        ASSERT_THAT(work->records(), SizeIs(1)) << work->name().toStdString();
        EXPECT_EQ(work->first().trimmed("lpu_name"), "Больница 57") << work->name().toStdString();
        if (work->schema().has("adr_poh")) {
            EXPECT_EQ(work->first().trimmed("adr_poh"), "ул. Лесная, 1") << work->name().toStdString();
        }
    }
    EXPECT_EQ(db.r_0_0.first().number("str_01_3"), 7);
}

TEST_F(OrganisationPanel, AnEmptyPeriodAndAnotherPeriodsVolumesAreRefused) {
    // Volumes for May while the period is June: the box sets the two side by side, and the years
    // agree but 05=06 does not.
    addHospitalVolumes("57", "05");
    EXPECT_FALSE(setUp());
    EXPECT_THAT(ui.texts(), Contains("!!!!!2020=2020;  = ;05=06"));

    ui.clear();
    // A blank quarter has to be refused before any work table is filled.
    session.kvart0 = "  ";
    EXPECT_FALSE(setUp());
    EXPECT_THAT(ui.texts(), ElementsAre("Правильно введите год,квартал,месяц"));
    EXPECT_TRUE(db.f14_med.isEmpty());
}

TEST_F(OrganisationPanel, AFailedWriteAfterANoticeOfMissingVolumesLeavesTheEarlierWorkTables) {
    addSubmission(db.f14_med, "57", {{"staz_7", 5}});
    addSubmission(db.med14_s, "57", {{"staz_7", 20}});
    addHospitalVolumes("57", "06");
    // Puts the earlier state on disk, so that the failed setup has something to fall back to.
    session.storage.commit();
    {
        // Written after the notice that the volumes of 69 are missing.
        const UnwritableFile unwritable(db.f14_med_2015w.path());
        EXPECT_FALSE(attempt([](Session& running) { setUpPeriod(running); }));
    }
    EXPECT_THAT(ui.failures, ElementsAre(HasText("f14_med_2015w.dbf не удалось записать")));
    // Both the file and the table in memory must still hold the earlier 5; a 20 would mean that
    // part of the failed setup stayed.
    EXPECT_EQ(Table::read(db.f14_med.path()).first().number("staz_7"), 5);
    EXPECT_EQ(db.f14_med.first().number("staz_7"), 5);
}

TEST_F(OrganisationPanel, TheTemplateBecomesTheFirstOrganisationsWorkbook) {
    run(provideOwnWorkbook);
    // The second run finds the workbook in place and has to pass without a box.
    run(provideOwnWorkbook);
    EXPECT_THAT(ui.boxes, IsEmpty());
    EXPECT_TRUE(fileExists(session.dataPath("OUT_EXEL/f_14med_MO_12020_990057.xls")));

    session.kod0 = "58";
    run(provideOwnWorkbook);
    // For 58 a single box names both the workbook that is wanted and the template.
    EXPECT_THAT(ui.texts(), ElementsAre(HasText("= f_14med_MO_12020_990058.xls"), HasText("12020_9900XX.xls")));
}

TEST_F(OrganisationPanel, TheAccountingLoadTakesOnlyTheOwnRow) {
    Table input(Schema().text("cd", 2).numbers({"str_01_3", "str_02_3", "str_44_3"}, 12, 2));
    addRow(input, {{"cd", "58"}, {"str_01_3", 1}});
    addRow(input, {{"cd", "57"}, {"str_01_3", 2.5_d}});
    input.write(root() + "/bux.dbf");

    // One pick for each run. The same file is loaded twice, and the single row afterwards shows
    // that a load replaces the earlier one instead of adding to it.
    ui.picks = {root() + "/bux.dbf", root() + "/bux.dbf"};
    run(chooseAndLoadAccountingForm);
    run(chooseAndLoadAccountingForm);
    const Table loaded = Table::read(session.dataPath("spr_124_bux.dbf"));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first().number("str_01_3"), 2.5_d);
}

TEST_F(OrganisationPanel, ThePrintBeforeTheCalculationSaysThatThereIsNoDataAndShowsNoZeros) {
    // The submission is already stored, yet the first print must say that there is no data,
    // because the work tables are not filled until the period is opened.
    addSubmission(db.med14_s, "57", {{"staz_7", 20}});
    const QString print = "click fezu2_f14 Command2";
    const Transcript before = drive(print);
    ASSERT_THAT(before.layouts(), SizeIs(6));
    for (const QString& layout : before.layouts()) {
        EXPECT_THAT(before.printed(layout), HasText("Нет данных")) << layout.toStdString();
        EXPECT_THAT(before.printed(layout), Not(HasText("№ строки"))) << layout.toStdString();
    }

    // The six previews come one after the other, and each says which of them it is.
    run(browser::previewWorkTables);
    ASSERT_THAT(output.documents, SizeIs(6));
    EXPECT_EQ(output.documents[0].job, "1 из 6: forma_f14_foms_00a");
    EXPECT_EQ(output.documents[5].job, "6 из 6: forma_f14_oms_04_N");

    const Transcript after = drive("click fezu2_f14 Commandgroup1.Command1\nclick form25_n Command13\n" + print);
    EXPECT_THAT(after.printed("forma_f14_foms_00a"), AllOf(HasText("№ строки"), Not(HasText("Нет данных"))));
    // The 20 of staz_7 has now come through the work tables into the print.
    EXPECT_THAT(after.printed("forma_f14_foms_01na_N"), HasText("Выбыло больных из стационара 05 человек 0 0 0 20,00"));
}

}  // namespace
}  // namespace ezu::panels
