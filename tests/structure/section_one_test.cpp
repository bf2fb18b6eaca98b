/*
 * Tests the loading of section one from workbooks, the checks of its stored figures and the
 * printouts, by direct calls and through the panel. A load reads INP_EXEL into the r_ tables,
 * copies what it loaded to INP/ARX and updates the directory. The checks work on the s_ tables and
 * write a verdict into the rows of s_0_0. The two sets of tables are separate, so a test that
 * needs s_ rows stores them itself.
 */
#include "db/directory.h"
#include "platform/files/files.h"
#include "structure/section_one_checks.h"
#include "structure/section_one_load.h"
#include "support/installation.h"
#include "workbooks/fixture.h"

namespace ezu::structure {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using workbooks::putWorkbook;
using SectionOne = FundTest;

const Period loadPeriod{"2016", "2 ", "6 "};
const QString stem = "INP_EXEL/f_14med_MO_22015_9900";
const QString finished = "ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ С EXEL ПО ЛПУ: ";

TEST_F(SectionOne, LoadsEveryWorkbookIntoTheWorkCopiesOnly) {
    // Codes that differ only by case are two organisations; where file names ignore case, their workbooks cannot
    // both exist, and the newcomer differs by more.
    const QString newcomerCode = ignoresCase(session.dataPath("INP_EXEL")) ? "Q3" : "P3";
    addSubmission(db.f14_lpu, "p3", {{"lpu_name", "Диализ"}});
    // The row exists before the load, with a 9 that the workbook does not supply and a date of its
    // own. The 9 turns to 0 while 1 January 2016 stays; a row that the load creates is dated 15
    // July 2020 instead.
    addSubmission(db.r_0_0, "p3", {{"str_02_3", 9}, {"data_ras", QDate(2016, 1, 1)}}, loadPeriod);
    // The values 1 to 4 make each cell traceable: the 3 from {2, 20, 6} lands in r_0_0a as
    // str_01_6, the others in r_0_0.
    putWorkbook(session, stem + "p3.xls", {{{2, 10, 3}, 1}, {{2, 31, 6}, 2}, {{2, 20, 6}, 3}, {{3, 16, 4}, 4}});
    renameFile(putWorkbook(session, "other.xls", {{{2, 10, 3}, 7}}),
               session.dataPath("INP_EXEL") + "/F_14MED_mo_22015_9900" + newcomerCode + ".XLS");
    putWorkbook(session, stem + "XX.xls");
    run(loadSectionWorkbooks);

    const Record known = findSubmission(db.r_0_0, {"p3", loadPeriod});
    EXPECT_EQ(known.number("str_01_3"), 1);
    EXPECT_EQ(known.number("str_02_3"), 0);
    EXPECT_EQ(known.number("str_24_5"), 2);
    EXPECT_EQ(known.number("str_27_3"), 4);
    EXPECT_EQ(known.date("data_ras"), QDate(2016, 1, 1));
    EXPECT_EQ(findSubmission(db.r_0_0a, {"p3", loadPeriod}).number("str_01_6"), 3);
    const Record newcomer = findSubmission(db.r_0_0, {newcomerCode, loadPeriod});
    EXPECT_EQ(newcomer.number("str_01_3"), 7);
    EXPECT_EQ(newcomer.date("data_ras"), QDate(2020, 7, 15));
    EXPECT_EQ(db.r_0_0.size(), 2);
    EXPECT_TRUE(db.s_0_0.isEmpty());

    EXPECT_EQ(Period::of(findOrganisation(db, "p3")), loadPeriod);
    EXPECT_EQ(findOrganisation(db, newcomerCode).trimmed("lpu_name"), "    ??????");
    EXPECT_EQ(listFiles(session.dataPath("INP/ARX"), "*").size(), 2);
    EXPECT_EQ(listFiles(session.dataPath("INP_EXEL"), "*").size(), 3);
    EXPECT_EQ(ui.texts().front(), "ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = :          3");
    EXPECT_EQ(ui.boxes.back(), (Box{finished, Icon::Question, "ВНИМАНИЕ ! ЗАПРОС ОБРАБОТАН УСПЕШНО !!!!! ", 2000}));
    EXPECT_TRUE(ui.progress.contains("Проводится загрузка F_14med_MO_22015_9900p3XX.XLS в БД !!!!"));
}

TEST_F(SectionOne, AWorkbookThatCannotBeLoadedLeavesNoTraceAndNoSuccessBox) {
    writeFile(session.dataPath(stem + "01.xls"), "not a workbook");
    putWorkbook(session, stem + "02 (2).xls");
    putWorkbook(session, stem + "03.xls", {{{2, 30, 13}, 99999999999999_d}});
    putWorkbook(session, stem + "04.xls");
    attempt(loadSectionWorkbooks);

    EXPECT_THAT(ui.failures, testing::SizeIs(3));
    // The second failure is reported as 990002.xls, without the " (2)" that the file name has.
    for (const QString name : {"990001.xls", "990002.xls", "990003.xls"}) {
        EXPECT_EQ(ui.failures.filter(name).size(), 1);
    }
    // The size is asserted first because first() needs a row. A single row with code 04 shows that
    // 03, a readable workbook with one huge number, left nothing half stored, and that failures do
    // not end the load.
    for (const Table* table : {&db.f14_lpu, &db.r_0_0, &db.r_0_0a}) {
        ASSERT_EQ(table->size(), 1);
        EXPECT_EQ(table->first().trimmed("lpu_cod"), "04");
    }
    EXPECT_THAT(listFiles(session.dataPath("INP/ARX"), "*"), ElementsAre("f_14med_MO_22015_990004.xls"));
    EXPECT_TRUE(ui.texts().back().endsWith("Код ЛПУ: 04    "));
}

TEST_F(SectionOne, AnEmptyFolderIsRefused) {
    run(loadSectionWorkbooks);
    EXPECT_THAT(ui.texts(), ElementsAre("ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = :          0 а должен быть хотя бы 1 "));
}

TEST_F(SectionOne, EachKindOfFaultHasItsVerdict) {
    // The total is held against the summand in s_0_0a and the reference in s_0_0p. With 5, 4, 3 it
    // differs from both, with 5, 4, 5 from the summand only, with 5, 5, 3 from the reference only,
    // and each has its own wording. A nonzero continuation changes the wording, but the last case
    // shows that it is no fault by itself.
    struct Case {
        int total, summand, reference, continuation;
        QString verdict;
    };
    const std::vector<Case> cases{
        {5, 4, 3, 1, "ОШ.ЭтаX.в         1         1 ст."},
        {5, 4, 3, 0, "ОШ.Этал.в         1         1 ст."},
        {5, 4, 5, 1, "ОШ.осХ.в         1 ст."},
        {5, 4, 5, 0, "ОШ.осн.в         1 ст."},
        {5, 5, 3, 1, "ОШ.ЭТАХ.в         1 ст."},
        {5, 5, 3, 0, "ОШ.ЭТАЛ.в         1 ст."},
        {5, 5, 5, 1, ""},
    };
    addSubmission(db.f14_lpu, "10", {{"lpu_name", "Больница"}});
    for (const Case& one : cases) {
        // The size is taken before the insertion, which yields the codes 10 to 16; only the first
        // has a directory entry.
        const QString code = QString::number(10 + db.s_0_0.size());
        addSubmission(db.s_0_0, code, {{"str_01_12", one.total}, {"str_37_4", one.continuation}, {"lpu_name", "Было"}});
        addSubmission(db.s_0_0a, code, {{"str_12_3", one.summand}});
        addSubmission(db.s_0_0p, code, {{"str_01_12", one.reference}});
    }
    run(checkSectionAgainstReference);
    for (int i = 0; i < std::ssize(cases); ++i) EXPECT_EQ(db.s_0_0.at(i).trimmed("ver"), cases[i].verdict);
    // The check renews names from the directory, so code 16, which has no entry there, loses its
    // old name.
    EXPECT_EQ(db.s_0_0.last().trimmed("lpu_name"), "");

    run(checkSectionSums);
    EXPECT_EQ(db.s_0_0.first().trimmed("ver"), "ОШИБКА в         1 столбцах");
    EXPECT_EQ(db.s_0_0.first().trimmed("lpu_name"), "Больница");
    // This row has 5 against 5 and differs from the reference only, so the check of sums clears
    // the verdict that the earlier check left.
    EXPECT_EQ(db.s_0_0.at(4).trimmed("ver"), "");
}

TEST_F(SectionOne, ThePanelLoadsChecksAndPrints) {
    addSubmission(db.s_0_0, "01", {{"str_01_3", 2}, {"n_por", 2}, {"lpu_name", "Первая"}}, loadPeriod);
    addSubmission(db.s_0_0, "02", {{"n_por", 1}, {"lpu_name", "Вторая"}});
    putWorkbook(session, stem + "01.xls", {{{2, 10, 3}, 1}});
    // Command109 is refused with the year 2014 and loads with 2015, hence exactly one finishing
    // box from two presses.
    const Transcript seen = drive(R"(
        type fezu2_f14_tfoms Text1 2014
        click fezu2_f14_tfoms Command109
        type fezu2_f14_tfoms Text1 2015
        click fezu2_f14_tfoms Command109
        click fezu2_f14_tfoms Command108
        click fezu2_f14_tfoms Command110
        click fezu2_f14_tfoms Command113)");

    EXPECT_THAT(seen.failures(), IsEmpty());
    EXPECT_TRUE(seen.boxes().contains("Неправильно задан год:"));
    EXPECT_EQ(seen.boxes().count(finished), 1);
    EXPECT_EQ(db.r_0_0.first().number("str_01_3"), 1);
    EXPECT_THAT(seen.printed("razd1_2016").toStdString(), HasSubstr("1 01 Первая 6.2016 2 0"));
    EXPECT_THAT(seen.printed("razd1_2016").toStdString(), HasSubstr("ОШИБКА в 1 столбцах"));
    EXPECT_THAT(seen.printed("razd1_2016N").toStdString(), HasSubstr("1 02 Вторая"));
}

}  // namespace
}  // namespace ezu::structure
