/*
 * Checks the fund's side of the program against a test installation whose tables start without the
 * rows a test needs, so these are added before the code under test runs. Some tests call the panel
 * functions through the fixture with the session, others send typed keys and clicks to the windows
 * with drive and read the transcript. Results are then looked up in the tables of db, in the boxes
 * that ui gathered and in the printed output. Decoy rows of another organisation or period show
 * that the right record was taken.
 */
#include <algorithm>
#include <map>
#include <set>

#include "app/secrets.h"
#include "panels/analyses.h"
#include "panels/maintenance.h"
#include "panels/own_record.h"
#include "panels/store_sums.h"
#include "panels/windows/buttons.h"
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu::panels {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using FundPanel = FundTest;

// Flattens the pages into one list, rows first and then the steps of the same page. The pages come
// by value because the steps are appended to them as one more row, which leaves the caller's pages
// as they were.
std::vector<Button> buttonsOf(std::vector<ButtonPage> pages) {
    std::vector<Button> buttons;
    for (ButtonPage& page : pages) {
        page.rows.push_back(page.steps);
        for (const auto& row : page.rows) {
            for (const ButtonGroup& group : row) std::ranges::copy(group.buttons, std::back_inserter(buttons));
        }
    }
    return buttons;
}

TEST_F(FundPanel, EveryButtonNumberStandsOnce) {
    // Multisets, since a plain set would hide a button that stands twice. The numbers 1 to 115 and
    // the five of the group make 120 names; the group has no number 2.
    std::multiset<QString> names, expected;
    for (const Button& button : buttonsOf(fundButtons(session.settings))) names.insert(button.name);
    for (int number = 1; number <= 115; ++number) expected.insert(QString("Command%1").arg(number));
    for (const int number : {1, 3, 4, 5, 6}) expected.insert(QString("Commandgroup1.Command%1").arg(number));
    EXPECT_EQ(names, expected);
}

TEST_F(FundPanel, TooltipsStandOnTheButtonsTheyDescribe) {
    // Written from tip to buttons for reading, and turned round below into button to tip for the
    // comparison.
    const std::map<QString, std::vector<int>> buttonsOfTip{
        {tips::payments, {18}},
        {tips::control, {24}},
        {tips::merge, {25, 26, 28, 67, 74, 111, 114, 115}},
        {tips::workbookImport, {75, 81, 108, 109, 112}},
        {tips::workbookExport, {76, 82, 83}},
        {"Загрузка информации по F62-OMS c EXEL файла", {80}},
        {"Загрузка в EXEL ф.№62-ОМС", {79}},
        {tips::statistics,
         {35, 36, 37, 38, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 77, 78}},
    };
    std::map<QString, QString> expected, tips;
    for (const auto& [tip, numbers] : buttonsOfTip) {
        for (const int number : numbers) expected[QString("Command%1").arg(number)] = tip;
    }
    for (const Button& button : buttonsOf(fundButtons(session.settings))) {
        // Buttons without a tip are left out here, so a tip on a button that the list above does
        // not name shows up as an extra entry and fails the comparison.
        if (!button.tooltip.isEmpty()) tips[button.name] = button.tooltip;
    }
    EXPECT_EQ(tips, expected);

    const Transcript shown = drive("dump fezu2_f14_tfoms");
    EXPECT_EQ(shown.control("fezu2_f14_tfoms", "Command63")["tip"], tips::statistics);
    // A long tip goes as a paragraph, which wraps, and closes what it opens.
    EXPECT_EQ(shown.control("fezu2_f14_tfoms", "Command24")["tip"], "<p>" + tips::control + "</p>");
    EXPECT_EQ(tips::control.count('('), tips::control.count(')'));
    EXPECT_FALSE(shown.control("fezu2_f14_tfoms", "Command41").contains("tip"));
    EXPECT_EQ(shown.control("fezu2_f14_tfoms", "Text45")["tip"], "*");
}

TEST_F(FundPanel, EachLoadAndExportHasItsOwnAccessCodeAndEarliestYear) {
    // The three codes differ, so a button tied to the wrong one of them is run with a code that
    // does not match.
    setAccessCode(session.settings, AccessCode::FundLoad, "load");
    setAccessCode(session.settings, AccessCode::WorkbookLoad, "first");
    setAccessCode(session.settings, AccessCode::SecondWorkbook, "second");
    const std::vector<Button> buttons = buttonsOf(fundButtons(session.settings));
    // Runs one button in the given year and returns the boxes of that run alone. The quarter is 5,
    // which no year has, so a button that accepts the year still stops at the next check. The
    // number has to belong to an existing button, as the search result is used directly.
    const auto boxesOf = [&](int number, const QString& accessCode, int year) {
        ui.clear();
        session.setReportingPeriod({QString::number(year), "5 ", "6 "});
        const auto button = std::ranges::find(buttons, QString("Command%1").arg(number), &Button::name);
        run([&](Session& running) { button->action.run(running, accessCode); });
        return ui.texts();
    };
    // Button number, the access code it asks for (empty for none) and the first year it accepts.
    const std::tuple<int, QString, int> cases[]{
        {7, "", 2015},        {10, "", 2013},      {72, "load", 2015},  {75, "first", 2014}, {76, "first", 2014},
        {77, "second", 2014}, {78, "first", 2014}, {79, "first", 2014}, {80, "first", 2015}, {81, "", 2015},
        {82, "second", 2015}, {83, "", 2015},      {108, "", 2015},     {109, "", 2015},     {112, "", 2015},
    };
    // The wrong quarter stops a button whose year has passed.
    for (const auto& [number, accessCode, year] : cases) {
        // Both sides of the limit are tried: button 10 has to refuse 2012 for its year, while 2013
        // gets as far as the complaint about the quarter.
        EXPECT_THAT(boxesOf(number, accessCode, year - 1), Contains("Неправильно задан год:")) << number;
        EXPECT_THAT(boxesOf(number, accessCode, year), Contains("Неправильно задан квартал:")) << number;
    }
}

TEST_F(FundPanel, ThePeriodBoxesWarnAndTheListChoosesOnEnter) {
    addRow(db.f14_lpu, {{"lpu_cod", "58"}, {"lpu_name", "Вторая"}});
    addRow(db.f14_lpu, {{"lpu_cod", "57"}, {"lpu_name", "Первая"}});
    addRow(db.st_nr_s_foms, {{"n4", "99001"}, {"otd_cod", "  1"}, {"n2", "2020"}, {"n3_end", "6"}});

    const Transcript run = drive(R"(click fezu2_f14_tfoms Text5
                                    type fezu2_f14_tfoms Text1 2012
                                    type fezu2_f14_tfoms Text5 5
                                    click fezu2_f14_tfoms Text5
                                    key fezu2_f14_tfoms Text5 Enter
                                    key fezu2_f14_tfoms Text8 Enter
                                    row fezu2_f14_tfoms List2 2
                                    key fezu2_f14_tfoms List2 Enter
                                    row fezu2_f14_tfoms List2 1
                                    close fezu2_f14_tfoms
                                    dump fezu2_f14_tfoms)");
    // The whole list of boxes is compared, in order, so a warning repeated by one of the later
    // clicks or keys would fail as well.
    EXPECT_THAT(run.boxes(), ElementsAre("Несоответствие заданного месяца и года расчета и загрузки нормативов:",
                                         "Не загружены данные с ЛПУ-необходимо загрузить:", "Неправильно задан год:"));
    EXPECT_EQ(run.text("fezu2_f14_tfoms", "Text8"), "Май");
    // Enter on row 2 chose 58. Moving to row 1 afterwards, without Enter, must not change the
    // choice.
    EXPECT_EQ(run.text("fezu2_f14_tfoms", "Text45"), "58");
}

TEST_F(FundPanel, AFractionalOrNegativeQuarterFitsNoMonth) {
    // The boxes hold two characters, so a fraction reaches the check as ".5"; it must not be taken for 0 or cut to a
    // whole quarter.
    for (const auto& [quarter, month] : {std::pair{".5", "1"}, {"-1", "2"}, {"2", ".5"}}) {
        // Button 83 accepts years from 2015 and needs no access code, so with 2019 typed the
        // mismatch of quarter and month is what remains to stop it. The third pair puts the
        // fraction in the month instead.
        const Transcript run = drive(QString(R"(type fezu2_f14_tfoms Text1 2019
                                                type fezu2_f14_tfoms Text2 %1
                                                type fezu2_f14_tfoms Text5 %2
                                                click fezu2_f14_tfoms Command83)")
                                         .arg(quarter, month));
        EXPECT_THAT(run.boxes(), ElementsAre("Неправильно задано соответствие месяц-квартал:")) << quarter << month;
    }
    // The third character of 2.5 finds no room, which leaves "2." in the box.
    const Transcript typed = drive("type fezu2_f14_tfoms Text2 2.5\ndump fezu2_f14_tfoms");
    EXPECT_EQ(typed.text("fezu2_f14_tfoms", "Text2"), "2.");
}

TEST_F(FundPanel, TheOwnRecordIsFetchedOrOfferedBlank) {
    // A decoy: 99 is not the fund's own code 99001, so its 1 must not turn up in the fetched
    // record.
    addSubmission(db.med14_s, "99", {{"staz_7", 1}});
    EXPECT_FALSE(fetchOwnRecord(session));
    // Without an answer the offer of a blank record came to nothing and the fetch returned false.
    // With Ok the record is made, with its figures at zero.
    ui.answers = {Answer::Ok};
    EXPECT_TRUE(fetchOwnRecord(session));
    EXPECT_EQ(db.f14_med_foms.first().text("lpu_par"), "0001");
    EXPECT_EQ(db.f14_med_foms.first().number("staz_7"), 0);

    addSubmission(db.med14_s, "99001", {{"staz_7", 20}, {"staz_7_1", 300}, {"pr", "*"}});
    addSubmission(db.med14_s_5, "99001", {{"staz_7", 4}});
    EXPECT_TRUE(fetchOwnRecordInOlderLayout(session));
    // The older layout takes over staz_7 but not staz_7_1: the sum is 20, where the full fetch
    // below gives 20 + 300 = 320. It also leaves f14_med_5 empty, although a stored row for it
    // exists.
    EXPECT_EQ(db.f14_med_foms.first().sum({"staz_7", "staz_7_1"}), 20);
    EXPECT_TRUE(db.f14_med_5.isEmpty());
    EXPECT_TRUE(fetchOwnRecord(session));
    EXPECT_EQ(db.f14_med_foms.first().sum({"staz_7", "staz_7_1"}), 320);
    // The mark in pr is not carried over from the stored submission.
    EXPECT_EQ(db.f14_med_foms.first().text("pr"), " ");
    EXPECT_EQ(db.f14_med_5.first().number("staz_7"), 4);
}

TEST_F(FundPanel, TheStructureKeepsTheCountsThatOnlyTheDirectoryHas) {
    // The two sources disagree on both fields, so the result tells where each came from: staz_1 is
    // the 1 of the submission, not 9, and dr_yh_43 is the 2 of the directory, not 50.
    addSubmission(db.med14_s, "99", {{"staz_1", 1}, {"dr_yh_43", 50}});
    addRow(db.f14_lpu, {{"lpu_cod", "99"}, {"staz_1", 9}, {"dr_yh_43", 2}});
    ASSERT_TRUE(fetchReportedStructure(session));
    EXPECT_EQ(db.f14_med_str.first().number("staz_1"), 1);
    EXPECT_EQ(db.f14_med_str.first().number("dr_yh_43"), 2);
}

TEST_F(FundPanel, TheRunningTotalOfVisitsPassesOverTheFundsRecord) {
    // Added first but totalled last, as the total runs 57, then p3. For 57 it is 1 + 2 + 4 = 7,
    // and p3 adds its 100 to reach 107. Had the fund's 5000 been counted, p3 would show 5107.
    const Record last = addSubmission(db.med14_s, "p3", {{"amb_13", 100}});
    const Record own = addSubmission(db.med14_s, "99001", {{"amb_13", 5000}, {"sum_2010", 7}});
    addSubmission(db.med14_s, "57", {{"amb_13", 1}, {"amb_15", 2}, {"stom_20", 4}});
    run(sumVisits);
    EXPECT_EQ(last.number("sum_2009"), 100);
    EXPECT_EQ(last.number("sum_2010"), 107);
    EXPECT_EQ(own.number("sum_2010"), 7);
    EXPECT_THAT(output.layouts(), ElementsAre("prot_ns_sbod_2009"));
}

TEST_F(FundPanel, AStoreReportThatNestsItsTableInItselfIsRefused) {
    // Four records matter here: a table nested 20 deep in itself would repeat its innermost text
    // 4^20 times, over a trillion. The print has to be refused instead of being worked through.
    for (const char* code : {"57", "58", "59", "60"}) addSubmission(db.med14_s, code, {});
    const QString layout = session.root.path(layoutFolder) + "/prot_ns_sbod_0.html";
    writeFile(layout, ("{{> portrait}}" + QString("{{#med14_s}}").repeated(20) + "{{lpu_cod}} " +
                       QString("{{/med14_s}}").repeated(20))
                          .toUtf8());
    EXPECT_FALSE(attempt(previewStore));
    EXPECT_THAT(ui.failures, ElementsAre(AllOf(HasText("prot_ns_sbod_0.html"), HasText("50 000 000"))));
    EXPECT_THAT(output.layouts(), IsEmpty());
}

TEST_F(FundPanel, TheCostExtractHoldsThePeriodAndIsNotAnnouncedWhenDeclined) {
    addSubmission(db.med14_s, "57", {{"lpu_name", "Больница"}});
    addSubmission(db.med14_s_5, "57", {{"staz_7", 1.01_d}, {"amb_17", 2}, {"stom_22", 3}, {"ds_by_29", 4}});
    // The same organisation in another period. Its 9 must not reach the extract, neither as a row
    // of its own nor in the total.
    addSubmission(db.med14_s_5, "57", {{"staz_7", 9}}, {"2020", "1 ", "3 "});
    run(extractCosts);
    // Two rows are the heading and one organisation; xlrd counts from zero, so row 1 is the
    // second. The last figure is the total, 1.01 + 2 + 3 + 4 = 10.01. The code prints as 57 and
    // not 57.0 because it is stored as text.
    EXPECT_EQ(runPython("import sys, xlrd\nsheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                        "print(sheet.nrows, *sheet.row_values(1))",
                        {session.dataPath("out/OTH_5STAT.xls")}),
              "2 Больница 57 1.01 2.0 3.0 4.0 10.01\n");

    ui.clear();
    // The workbook now exists, so the second run asks whether to replace it. No answer is
    // prepared, and the question has to stay the sole box, with no notice of a finished extract
    // after it.
    run(extractCosts);
    EXPECT_THAT(ui.texts(), ElementsAre(HasText("Заменить")));
}

TEST_F(FundPanel, TheDepartmentTablesAreReadAnewOnlyWithTheAccessCode) {
    setAccessCode(session.settings, AccessCode::FundLoad, "123456");
    // A separate table with the same schema, written to the path of the real one: the row is on
    // disk while the table in memory stays empty until it is read anew.
    Table delivered(db.lpu_otd_101.schema());
    addRow(delivered, {{"n4", "57"}});
    delivered.write(db.lpu_otd_101.path());

    const ButtonAction button = guarded(AccessCode::FundLoad, 2015, readDepartmentStatistics);
    // The beginning of the right code is not enough.
    run([&](Session& running) { button.run(running, "123"); });
    EXPECT_TRUE(db.lpu_otd_101.isEmpty());
    run([&](Session& running) { button.run(running, "123456"); });
    EXPECT_EQ(db.lpu_otd_101.size(), 1);
}

TEST_F(FundPanel, TheDifferencesLeaveOutWhatAgrees) {
    addRow(db.f14_f_lpu, {{"lpu_cod", "57"}});
    addSubmission(db.med14_s_55, "57", {{"staz_05_6", 10}, {"amb_15_6", 8}});
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "57"}, {"staz_05_6", 10}, {"amb_15_6", 5}});
    run(previewOutOfAreaDifferences);
    EXPECT_THAT(output.lastText(), HasText("Поликлиника, стр. 15, гр. 6 amb_15_6 8,00 5,00 3,00"));
    EXPECT_THAT(output.lastText(), Not(HasText("staz_05_6")));
}

TEST_F(FundPanel, TheRestoreEmptiesOnlyTheBuffers) {
    addSubmission(db.med14_s, "57");
    addSubmission(db.f14_med_foms, "57");
    run(restoreFundDatabase);
    // The stored submission survives while the work copy in f14_med_foms is emptied.
    EXPECT_EQ(db.med14_s.size(), 1);
    EXPECT_THAT(db.f14_med_foms.records(), IsEmpty());
}

}  // namespace
}  // namespace ezu::panels
