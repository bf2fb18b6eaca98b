/*
 * Runs the workbook imports and checks what reaches the tables, what is refused and what becomes
 * of the file. The fund's import takes a picked workbook, finds the organisation and the period in
 * its name, stores the figures, and then moves the file to the archive. The fixed template is
 * loaded under a code taken from another file's name, and an organisation's own workbook stays
 * where it was. One case sends figures from an organisation's export through LibreOffice into the
 * fund's tables.
 */
#include "workbooks/imports.h"

#include <QDir>

#include "db/directory.h"
#include "db/grid_cells.h"
#include "fixture.h"
#include "platform/xls/new_workbook.h"
#include "support/spreadsheets.h"
#include "workbooks/exports.h"

namespace ezu::workbooks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The day that a load is expected to stamp on the records it renews.
const QDate today(2020, 7, 15);
const QDate longAgo(2001, 1, 1);
const QString incomingFile = "INP_EXEL/f_14med_MO_22018_990057.xls";
const Box newOrganisation{"ВНИМАНИЕ !!! БУДЕТ ВВЕДЕНО В СПРАВОЧНИК ЛПУ - НОВОЕ ЛПУ !!!!", Icon::Question,
                          "ВНИМАНИЕ!!!НОВОЕ ЛПУ", 2000};

struct FundImport : FundTest {
    // The boxes and failures of earlier runs are cleared first, so each check sees this import
    // alone. The result is false if the import failed.
    bool import(const QString& path) {
        ui.clear();
        ui.picks = {path};
        return attempt(importPickedWorkbook);
    }
    // The directory is included, so a refused load must not leave a newly registered organisation
    // behind either.
    void expectNothingStored() {
        for (const Table* table : {&db.med14_s, &db.med14_s_5, &db.med14_s_55, &db.s_0_0, &db.s_0_0a, &db.f14_lpu}) {
            EXPECT_TRUE(table->isEmpty()) << table->name().toStdString();
        }
    }
};

using OwnImport = OrganisationTest;

TEST_F(FundImport, EveryFigureOfAnOrganisationArrivesAfterLibreOfficeHasSavedItsWorkbook) {
    RunningEdition sender(Edition::Organisation);
    // The last number of each route is how many figures of that table the workbook has cells for.
    const struct {
        Table &from, &to;
        int carried;
    } routes[] = {{sender.db.med14_s, db.med14_s, 117},
                  {sender.db.med14_s_5, db.med14_s_5, 117},
                  {sender.db.med14_s_55, db.med14_s_55, 108},
                  {sender.db.r_0_0, db.s_0_0, 153},
                  {sender.db.r_0_0a, db.s_0_0a, 90}};
    // Each field gets a figure of its own, 1000000001.01, then 1000000002.02 and so on, so two
    // fields swapped on the way cannot go unnoticed.
    Decimal figure = 1'000'000'000;
    for (const auto& route : routes) {
        const Record record = addSubmission(route.from, "57");
        for (const Field& field : route.from.schema().fields()) {
            if (field.decimals == 2) record.set(field.name, figure += 1.01_d);
        }
    }
    const QString sent = sender.session.dataPath("OUT_EXEL/f_14med_MO_12020_990057.xls");
    // The export fills a workbook that is already there under the organisation's code, so the
    // blank one is renamed to that first.
    renameFile(sender.session.dataPath("OUT_EXEL/f_14med_MO_12020_9900XX.xls"), sent);
    sender.run(exportOwnForm);

    // Cells where the order of the lines and that of the fields part ways, as another reader sees them.
    const std::tuple<CellAddress, Table&, FieldName> samples[] = {
        {{2, 31, 9}, sender.db.r_0_0, "str_27_4"},        {{2, 30, 13}, sender.db.r_0_0a, "str_11_13"},
        {{3, 7, 5}, sender.db.r_0_0, "str_24_4"},         {{3, 16, 4}, sender.db.r_0_0, "str_27_3"},
        {{4, 15, 8}, sender.db.med14_s_5, "staz_13_6"},   {{5, 8, 6}, sender.db.med14_s_55, "amb_16_6"},
        {{5, 19, 7}, sender.db.med14_s, "amb_24"},        {{6, 19, 7}, sender.db.med14_s_5, "stom_35_3"},
        {{7, 9, 7}, sender.db.med14_s_55, "ds_by_47_8"},  {{7, 25, 4}, sender.db.med14_s, "ds_by_29_4"},
        {{7, 26, 6}, sender.db.med14_s_55, "ds_by_64_7"}, {{8, 10, 6}, sender.db.med14_s_5, "s_dom_46_1"},
    };
    QString script, expected;
    // xlrd counts sheets, rows and columns from 0. The first sample, {2, 31, 9}, is therefore
    // asked for as sheet 1, cell (30, 8).
    for (const auto& [cell, table, field] : samples) {
        script += QString::asprintf("print('%%.2f' %% book.sheet_by_index(%d).cell_value(%d, %d))\n", cell.sheet - 1,
                                    cell.row - 1, cell.column - 1);
        expected += table.first().number(field).text(2) + '\n';
    }
    EXPECT_EQ(readByXlrd(sent, script), expected);

    // The new name also changes the period: the figures were exported for 2020 and are stored for
    // the whole of 2018, because the import goes by the file name.
    renameFile(savedByLibreOffice(sent, "xls", root()), session.dataPath(incomingFile));
    ASSERT_TRUE(import(session.dataPath(incomingFile)));

    for (const auto& [from, to, carried] : routes) {
        const Record arrived = findSubmission(to, {"57", wholeOf2018});
        int filled = 0;
        for (FieldName field : to.schema().numberNames()) {
            // Fields without a cell arrive as zero and are passed over. The count below then
            // catches a figure that was lost, which would otherwise be passed over as well.
            if (arrived.number(field).isZero()) continue;
            EXPECT_EQ(arrived.number(field), from.first().number(field)) << field.view();
            ++filled;
        }
        EXPECT_EQ(filled, carried) << to.name().toStdString();
    }
}

// The figure 0.125 has one decimal more than the field and is stored rounded up, as 0.13.
TEST_F(FundImport, ANewOrganisationIsAnnouncedLoadedAndArchived) {
    const QString path = putWorkbook(session, "INP_EXEL/F_14MED_MO_22018_9900l1.XLS", {{{7, 27, 6}, 0.125_d}});
    const QString archived = session.dataPath("INP/ARX/F_14MED_MO_22018_9900l1.XLS");
    // An earlier file of the same name in the archive must be replaced, not stop the move.
    writeFile(archived, "an earlier one");
    const QByteArray content = readFile(path);
    // The picked path has a drive and folders that do not exist here, and its letters differ in
    // case. The workbook must still be found, and its code is taken as the file on the disk spells
    // it: l1, not L1.
    const QString picked = R"(c:\ezu\bd_f14\inp_exel\f_14med_mo_22018_9900L1.xls)";
    ASSERT_TRUE(import(picked));

    EXPECT_THAT(ui.boxes, ElementsAre(Box{" ВХОДНЫЕ ДАННЫЕ БУДЕТ ПОМЕЩЕНЫ C ДИСКА:" + picked, Icon::Question,
                                          "ВНИМАНИЕ !!!!, ИНАЧЕ ВЫБЕРЕТЕ ПАПКУ НАЖАВ *"},
                                      newOrganisation,
                                      Box{"ОКОНЧАНИЕ ПРОВЕРКИ на ОШИБКИ РАЗДЕЛА №1: ", Icon::Question,
                                          "ВНИМАНИЕ ! ОШИБОК НЕТ(нажм.кл.)"},
                                      finalBox("    ??????     ", "l1    ")));
    EXPECT_THAT(ui.progress, ElementsAre("Проводится загрузка F_14med_MO_22017_9900XX.XLS в БД !!!!"));
    EXPECT_EQ(db.prom_f14.first().trimmed("per6"), picked);
    EXPECT_EQ(findOrganisation(db, "l1").text("sdano"), "+");
    EXPECT_EQ(db.med14_s.first().trimmed("lpu_name"), "    ??????");
    // The placeholder name goes into the med14_s record, but the section one record gets none.
    EXPECT_EQ(db.s_0_0.first().trimmed("lpu_name"), "");
    EXPECT_EQ(db.med14_s_55.first().number("ds_by_65_7"), 0.13_d);
    EXPECT_EQ(readFile(archived), content);
    EXPECT_FALSE(fileExists(path));
}

// A second load renews the stored records instead of adding to them. Figures that have a cell
// become zero when the cell is empty; the others, like stom_224 and str_28_3, keep their values,
// and so do the old name and pr.
TEST_F(FundImport, AStoredSubmissionKeepsWhatTheWorkbookDoesNotCarry) {
    const Record row = addSubmission(db.f14_lpu, "57", {{"lpu_name", "Больница"}});
    const Record total = addSubmission(db.med14_s, "57",
                                       {{"lpu_name", "Прежнее"},
                                        {"staz_3", 1},
                                        {"staz_71", 2},
                                        {"amb_171", 3},
                                        {"stom_221", 4},
                                        {"stom_224", 7},
                                        {"pr", "W"}},
                                       wholeOf2018);
    // This table's date stays as it was, while the dates of the other two records become today's.
    const Record outOfArea = addSubmission(db.med14_s_55, "57", {{"data_ras", longAgo}}, wholeOf2018);
    const Record grid = addSubmission(db.s_0_0, "57", {{"str_28_3", 5}, {"data_ras", longAgo}}, wholeOf2018);
    ASSERT_TRUE(import(putWorkbook(session, incomingFile, {{{3, 6, 3}, 9}})));

    EXPECT_EQ(db.med14_s.size(), 1);
    EXPECT_EQ(total.sum({"staz_3", "staz_71", "amb_171", "stom_221"}), 0);
    EXPECT_EQ(total.number("stom_224"), 7);
    EXPECT_EQ(total.trimmed("lpu_name") + total.trimmed("pr"), "ПрежнееW");
    // This record is new, so it takes the name from the directory, unlike the one above that
    // already had a name.
    EXPECT_EQ(db.med14_s_5.first().trimmed("lpu_name"), "Больница");
    EXPECT_EQ(grid.number("str_28_3"), 5);
    EXPECT_THAT((std::vector{total.date("data_ras"), grid.date("data_ras"), outOfArea.date("data_ras")}),
                ElementsAre(today, today, longAgo));
    EXPECT_EQ(Period::of(row), wholeOf2018);
}

// In the first case 7 = 1 + 2 + 4 and the reference also has 7. In the second, row 23 alone gives
// the 7, and the 1 in row 24 does not disturb it. The third misses its sum by 0.01. The fourth
// adds up, 8 = 8, but the reference says 7. The last two have the same cells, and the reference's
// str_27_3 alone decides which title is shown.
TEST_F(FundImport, SectionOneIsJudgedByItsSumsAndTheReference) {
    const QString fine = "ВНИМАНИЕ ! ОШИБОК НЕТ(нажм.кл.)";
    const QString wrong = "ВНИМАНИЕ ! ОШИБКА В ДАННЫХ 1 РАЗДЕЛА(нажм.кл.)";
    const Record reference = addSubmission(db.s_0_0p, "57", {{"str_01_6", 7}}, wholeOf2018);
    const struct {
        CellValues cells;
        int referenceContinuation;
        QString title;
    } cases[] = {
        {{{{2, 10, 6}, 7}, {{2, 11, 6}, 1}, {{2, 29, 6}, 2}, {{2, 31, 6}, 4}}, 0, fine},
        {{{{2, 10, 6}, 7}, {{2, 23, 6}, 7}, {{2, 24, 6}, 1}, {{2, 30, 3}, 1}, {{2, 32, 3}, 1}}, 1, fine},
        {{{{2, 10, 6}, 7}, {{2, 11, 6}, 7.01_d}}, 1, wrong},
        {{{{2, 10, 6}, 8}, {{2, 11, 6}, 8}}, 1, wrong},
        {{{{2, 31, 12}, 1}}, 0, wrong},
        {{{{2, 31, 12}, 1}}, 1, "ВНИМАНИЕ ! ОШИБКА В ОБОСОБЛЕННИКАХ 2 РАЗДЕЛА(нажм.кл.)"},
    };
    for (int number = 0; const auto& [cells, referenceContinuation, title] : cases) {
        reference.set("str_27_3", referenceContinuation);
        // Each load moves the workbook to the archive, so it has to be put again for every case.
        ASSERT_TRUE(import(putWorkbook(session, incomingFile, cells)));
        // The verdict on section one is the last box but one, just before the closing box.
        EXPECT_EQ(ui.boxes.end()[-2].title, title) << "case " << ++number;
    }
}

TEST_F(FundImport, OnlyAWorkbookOfTheExactNameInItsFolderIsTaken) {
    const QString proper = putWorkbook(session, incomingFile);
    makeFolder(session.dataPath("INP_EXEL/old"));
    const QString wrongFolder = " ВХОДНЫЕ ДАННЫЕ ДОЛЖНЫ РАСПОЛОЖЕНЫ В ПАПКЕ INP_EXEL (у ВАС другая папка !!!):";
    const QString inSubfolder =
        QDir::toNativeSeparators(putWorkbook(session, "INP_EXEL/old/f_14med_MO_22018_990057.xls"));
    import(inSubfolder);
    run(importPickedWorkbook);  // cancelled: nothing more is said, and the choice before is remembered
    EXPECT_THAT(ui.texts(), ElementsAre(wrongFolder + inSubfolder));
    // The choice is remembered even though it was refused.
    EXPECT_EQ(db.prom_f14.first().trimmed("per6"), inSubfolder);

    // In turn: something after the code, other digits before it, no code at all, and an underscore
    // within it. All four get the same box.
    for (const char* name : {"f_14med_MO_22018_990057 (2).xls", "f_14med_MO_22018_880057.xls",
                             "f_14med_MO_22018_9900.xls", "f_14med_MO_22018_99005_.xls"}) {
        import(putWorkbook(session, QString("INP_EXEL/") + name));
        EXPECT_THAT(
            ui.texts(),
            ElementsAre(
                "НЕТ НЕОБХОДИМОГО *EXEL ФАЙЛА ДАННОЙ КОНСТРУКЦИИ(F_14MED_MO_22018_9900**.XLS) ДЛЯ РАБОТЫ !!!!!"));
    }
    expectNothingStored();
    EXPECT_TRUE(fileExists(proper));
}

// The first two contents fail as soon as they are opened, with only the box that names the source
// shown; the second has seven sheets where eight are needed. The last workbook opens well but
// holds 10^18, too large for str_11_13, so whatever was stored before that field must be undone.
TEST_F(FundImport, AWorkbookThatCannotBeLoadedWholeChangesNothingAndStays) {
    const QString path = session.dataPath(incomingFile);
    for (const QByteArray& content :
         {QByteArray("text"), newWorkbook({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}})}) {
        writeFile(path, content);
        EXPECT_FALSE(import(path));
        EXPECT_THAT(ui.failures, ElementsAre(HasText("f_14med_MO_22018_990057.xls")));
        EXPECT_THAT(ui.boxes, SizeIs(1));
    }
    EXPECT_FALSE(import(putWorkbook(session, incomingFile, {{{2, 30, 13}, 1'000'000'000'000'000'000}})));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("str_11_13")));
    expectNothingStored();
    EXPECT_TRUE(fileExists(path));
}

// A folder under the archive's file name makes the copy fail. The figures are stored before the
// copy and stay, and the workbook is removed only after a copy that succeeded.
TEST_F(FundImport, AFailedArchiveCopyKeepsTheWorkbookAndTheLoad) {
    makeFolder(session.dataPath("INP/ARX/f_14med_MO_22018_990057.xls"));
    EXPECT_FALSE(import(putWorkbook(session, incomingFile)));
    EXPECT_TRUE(fileExists(session.dataPath(incomingFile)));
    EXPECT_EQ(db.med14_s.size(), 1);
}

// The figures come from the fixed template, and the waiting file gives only its name. Its content
// is no workbook, so the load would fail if it were opened. The name 9900xx files them under m9.
TEST_F(FundImport, TheFixedTemplateIsFiledUnderTheCodeOfTheWaitingName) {
    setCells(
        session.dataPath(fixedTemplateFile),
        {{{4, 8, 4}, 12}, {{2, 10, 11}, 99}, {{2, 10, 12}, 1}, {{2, 20, 14}, 2}, {{2, 31, 5}, 3}, {{2, 31, 6}, 99}});
    const QString waiting = session.dataPath("IMPORT/EXEL/f_14med_MO_12014_9900xx.xls");
    writeFile(waiting, "never opened");
    run(importFixedTemplate);

    EXPECT_THAT(ui.boxes, ElementsAre(newOrganisation, stageEnd("СТАЦИОНАРУ"), stageEnd("№1 РАЗДЕЛУ"),
                                      stageEnd("ПОЛИКЛИНИКЕ"), stageEnd("СТОМАТОЛОГИИ"), stageEnd("ДН.СТАЦИОНАРУ"),
                                      stageEnd("СКОРОЙ ПОМОЩИ"), finalBox("Промежуточная ЛПУ", "m9    ")));
    const Record first = findSubmission(db.s_0_0, {"m9", firstHalfOf2014});
    const Record second = findSubmission(db.s_0_0a, {"m9", firstHalfOf2014});
    // The sum of 4 can only be 1 + 3, so neither 99 was taken: this layout does not read those two
    // cells.
    EXPECT_EQ(first.sum(firstGridCells()), 4);
    EXPECT_EQ(first.number("str_01_11"), 1);
    EXPECT_THAT((std::vector{second.number("str_01_11"), second.number("str_11_13"), second.number("str_22_5")}),
                ElementsAre(1, 2, 3));

    // The same template is loaded again, which works because it is not archived. The code keeps
    // the capital letter of the file name.
    renameFile(waiting, session.dataPath("IMPORT/EXEL/f_14med_MO_12014_9900P3.xls"));
    run(importFixedTemplate);
    const Record stored = findSubmission(db.med14_s, {"P3", firstHalfOf2014});
    EXPECT_EQ(stored.number("staz_3"), 12);
    EXPECT_EQ(stored.trimmed("lpu_name"), "Промежуточная ЛПУ");
}

// Three runs meet no file, one file without a code, and two files. Only the middle one is a
// failure; the other two end in a box with the count. The short name F_14MED.XLS counts too, so
// files are matched by their beginning and in any case.
TEST_F(FundImport, TheWaitingNameMustBeOneAndCarryACode) {
    run(importFixedTemplate);
    writeFile(session.dataPath("IMPORT/EXEL/f_14med_MO_12014_9900.xls"), "");
    EXPECT_FALSE(attempt(importFixedTemplate));
    writeFile(session.dataPath("IMPORT/EXEL/F_14MED.XLS"), "");
    run(importFixedTemplate);

    EXPECT_THAT(ui.texts(), ElementsAre("ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = :          0 а должен быть 1 ",
                                        "ФАЙЛОВ С АНАЛОГИЧНЫМ НАЗВАНИЕМ = :          2 а должен быть 1 "));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("f_14med_MO_12014_9900.xls")));
    expectNothingStored();
}

// Without a pick this button ends in silence. With one it loads the template under m9 with no
// waiting file, and shows seven boxes where the full load shows eight, as the one for section one
// is missing.
TEST_F(FundImport, TheOlderButtonLeavesSectionOneOut) {
    setCells(session.dataPath(fixedTemplateFile), {{{8, 7, 6}, 4}});
    run(importFixedTemplateCareSheets);
    EXPECT_THAT(ui.boxes, IsEmpty());
    expectNothingStored();

    ui.picks = {"any.xls"};
    run(importFixedTemplateCareSheets);
    EXPECT_EQ(findSubmission(db.med14_s_5, {"m9", firstHalfOf2014}).number("s_dom_425"), 4);
    EXPECT_TRUE(db.s_0_0.isEmpty());
    EXPECT_THAT(ui.boxes, SizeIs(7));
    EXPECT_THAT(ui.progress, IsEmpty());
}

TEST_F(OwnImport, LoadsItsOwnWorkbookAndLeavesItInPlace) {
    run(importOwnForm);
    EXPECT_THAT(ui.texts(), ElementsAre(HasText("для ф.№14OMS = f_14med_MO_22019_990057.xls")));

    ui.clear();
    const QString path = putWorkbook(session, "INP_EXEL/f_14med_MO_22019_990057.xls", {{{2, 31, 6}, 6}});
    run(importOwnForm);

    const Record grid = findSubmission(db.s_0_0, {"57", {"2019", "4 ", "12"}});
    EXPECT_EQ(grid.number("str_24_5"), 6);
    // The stored record takes the name the directory had before the load, while the directory row
    // itself is renamed and keeps its address.
    EXPECT_EQ(grid.trimmed("lpu_name"), "Больница 57");
    const Record row = findOrganisation(db, "57");
    EXPECT_EQ(row.trimmed("lpu_name") + ", " + row.trimmed("adr_poh"), "Промежуточная ЛПУ, ул. Лесная, 1");
    EXPECT_THAT(ui.progress, ElementsAre("Проводится загрузка F_14med_MO_12019_9900XX.XLS в БД !!!!"));
    // Stops the test if the number is wrong, since the lines below index the boxes directly.
    ASSERT_THAT(ui.boxes, SizeIs(8));
    EXPECT_EQ(ui.boxes[6], stageEnd("СКОРОЙ ПОМОЩИ", 1000));
    EXPECT_EQ(ui.boxes[7], finalBox("Промежуточная ЛПУ", "57    "));
    // Unlike the fund's import, this one does not move the workbook to the archive.
    EXPECT_TRUE(fileExists(path));
}

}  // namespace
}  // namespace ezu::workbooks
