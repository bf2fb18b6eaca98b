/*
 * Runs the workbook exports against small databases and reads the saved files back cell by cell.
 * Most cases put a blank form where the export looks for it, store a few figures, run one export,
 * then compare cells, boxes and session. Cells filled beforehand show which ones an export
 * overwrites, zeroes or leaves alone. The fund's cases work for the organisation picked in the
 * session, the last case for the installation's own.
 */
#include "workbooks/exports.h"

#include "fixture.h"
#include "platform/xls/new_workbook.h"

namespace ezu::workbooks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The picked code is padded to six characters, as the closing box shows it. The name from the list
// differs from any name in the directory, so a check can tell which of the two an export used.
struct FundExport : FundTest {
    FundExport() {
        session.dogcod_a = "p3    ";
        session.name_lpu_62 = "Из списка";
    }
    const QString file = "OUT_EXEL/f_14med_MO_12018_9900p3.xls";
};

using OwnExport = OrganisationTest;

// The export must use the first half of 2018 whatever the session's period is. The first record,
// with 999 in staz_3, has another period and must not reach the cell that gets 120.
TEST_F(FundExport, FillsThePickedOrganisationsWorkbookForTheFixedPeriod) {
    const Record row = addRow(db.f14_lpu, {{"lpu_cod", "p3"}, {"lpu_name", "Больница"}, {"adr_poh", "ул. Мира"}});
    addSubmission(db.med14_s, "p3", {{"staz_3", 999}});
    addSubmission(db.med14_s, "p3", {{"staz_3", 120}, {"staz_13_6", 7.05_d}, {"staz_8_6", 1}}, firstHalfOf2018);
    addSubmission(db.med14_s_55, "p3", {{"staz_13_6", 3}, {"ds_by_65_7", 4}}, firstHalfOf2018);
    // Where the file system tells case apart these are two files, and neither is spelled as the
    // export's own messages spell it. The edits and checks go to the lowercase one.
    const QString namesake = putWorkbook(session, "OUT_EXEL/F_14MED_MO_12018_9900P3.XLS");
    const QString path = session.dataPath("OUT_EXEL") + "/f_14med_mo_12018_9900p3.xls";
    copyFile(namesake, path);
    // The three cells end differently: 55 becomes 0, as its figure is not stored, while 66 and 77
    // stay. The 77 stays although ds_by_65_7, which an import reads from that cell, is stored as
    // 4.
    setCells(path, {{{4, 8, 5}, 55}, {{4, 8, 6}, 66}, {{7, 27, 6}, 77}});

    run(exportPickedOrganisation);

    expectCells(
        path,
        {{{4, 8, 4}, 120}, {{4, 15, 7}, 7.05_d}, {{4, 20, 6}, 3}, {{4, 8, 5}, 0}, {{4, 8, 6}, 66}, {{7, 27, 6}, 77}});
    const Workbook book(path);
    EXPECT_THAT((QStringList{book.text({1, 12, 77}), book.text({1, 12, 94}), book.text({1, 12, 108}),
                             book.text({1, 35, 48}), book.text({1, 37, 19}), book.text({8, 25, 3})}),
                ElementsAre(" июнь ", "18", "*", row.text("lpu_name"), row.text("adr_poh"), ""));
    EXPECT_THAT(ui.boxes, ElementsAre(finalBox(row.text("lpu_name"), "p3    ")));
    // Exporting for p3 must not leave p3 as the session's own code.
    EXPECT_EQ(session.kod0, "99001");
    EXPECT_EQ(session.yearDigits, YearDigits::Four);
    EXPECT_FALSE(session.confirmsOverwrite);
}

// With neither a submission nor a directory row, each of the five care sections announces that it
// has no data, yet the export goes on to the end. The 9 put in beforehand becomes 0, and the
// list's name is not used in place of the missing one.
TEST_F(FundExport, AnUnknownOrganisationGetsFiveBoxesZerosAndNoName) {
    const QString path = putWorkbook(session, file, {{{8, 19, 5}, 9}});
    run(exportPickedOrganisation);

    EXPECT_THAT(ui.boxes, ElementsAre(briefBox("НЕТ ДАННЫХ ПО СТАЦИОНАРУ"), briefBox("НЕТ ДАННЫХ ПО ПОЛИКЛИНИКЕ"),
                                      briefBox("НЕТ ДАННЫХ ПО СТОМАТОЛОГИИ"), briefBox("НЕТ ДАННЫХ ПО ДН.СТАЦИОНАРУ"),
                                      briefBox("НЕТ ДАННЫХ ПО СКОРОЙ ПОМОЩИ"), finalBox("", "p3    ")));
    expectCells(path, {{{8, 19, 5}, 0}});
    EXPECT_EQ(Workbook(path).text({1, 35, 48}), "");
}

// The first, fourth and fifth cells are filled from r_0_0, the second and third from r_0_0a.
// Without r_0_0 its cells become 0, except the fourth, which keeps its 9. Without r_0_0a its cells
// keep their 9 if r_0_0 is there, and become 0 if both are absent.
TEST_F(FundExport, AnAbsentGridGivesZerosOrLeavesItsCells) {
    const std::vector<CellAddress> cells{{2, 10, 3}, {2, 20, 6}, {2, 31, 13}, {2, 32, 3}, {3, 16, 3}};
    constexpr int kept = 9;
    const struct {
        bool first, second;
        std::vector<int> expected;
    } cases[] = {
        {true, true, {1, 2, 3, 4, 5}},
        {true, false, {1, kept, kept, 4, 5}},
        {false, true, {0, 2, 3, kept, 0}},
        {false, false, {0, 0, 0, kept, 0}},
    };
    // The tables are emptied and the workbook is written afresh for each case, so no figure passes
    // from one case to the next.
    for (const auto& [first, second, expected] : cases) {
        db.r_0_0.clear();
        db.r_0_0a.clear();
        if (first) addSubmission(db.r_0_0, "p3", {{"str_01_3", 1}, {"str_23_3", 4}, {"str_26_4", 5}}, firstHalfOf2018);
        if (second) addSubmission(db.r_0_0a, "p3", {{"str_01_6", 2}, {"str_12_4", 3}}, firstHalfOf2018);
        CellValues before, after;
        for (size_t i = 0; i < cells.size(); ++i) {
            before.emplace_back(cells[i], kept);
            after.emplace_back(cells[i], expected[i]);
        }
        const QString path = putWorkbook(session, file, before);
        run(exportPickedOrganisation);
        expectCells(path, after);
    }
}

// The signature is taken from f14_med only if its code matches the picked one to the letter.
TEST_F(FundExport, OnlyTheOrganisationsOwnOfficialSigns) {
    const QString path = putWorkbook(session, "INP_EXEL/F_14MED_MO_22016_9900p3.XLS");
    const Record buffer = addSubmission(
        db.f14_med, "p3",
        {{"dolh_0", "Экономист"}, {"otv_0", "Зуев"}, {"telef_0", "1-2"}, {"datsos_0", QDate(2018, 7, 5)}});
    // The date and the blank cells are compared untrimmed, because their exact spaces are part of
    // what is checked.
    const auto signature = [&] {
        run(exportPickedOrganisationSigned);
        const Workbook book(path);
        return QStringList{book.text({8, 22, 3}).trimmed(), book.text({8, 22, 5}).trimmed(),
                           book.text({8, 25, 2}).trimmed(), book.text({8, 25, 3}),
                           book.text({8, 25, 5}),           book.text({1, 12, 108})};
    };
    EXPECT_THAT(signature(), ElementsAre("Экономист", "Зуев", "1-2", "   ", "05.07.2018", ""));
    EXPECT_EQ(ui.boxes.back(), finalBox("Из списка", "p3"));

    // With P3 in place of p3 the record counts as another organisation's. The signature from the
    // run before must then be blanked, the date down to its bare dots.
    buffer.set("lpu_cod", "P3");
    EXPECT_THAT(signature(), ElementsAre("", "", "", "   ", "  .  .    ", ""));
    // The blank is as wide as the field, so the cell holds spaces and not an empty text.
    EXPECT_EQ(Workbook(path).text({8, 22, 3}), QString(buffer.text("dolh_0").size(), ' '));
}

// The texts pile up over the three runs, one from each. They differ in the spelling of the file
// name, and the second also gives the folder and the organisation's name from the list.
TEST_F(FundExport, EachButtonNamesTheWorkbookThatItMisses) {
    run(exportPickedOrganisation);
    run(exportPickedOrganisationSigned);
    run(exportOwnForm);
    EXPECT_THAT(
        ui.texts(),
        ElementsAre(
            "ВНИМАНИЕ !!! НЕТ ОСНОВНОГО ФАЙЛА(ШАБЛОНА)загрузка *EXEL для ф.№14OMS = f_14med_MO_12018_9900p3.xls",
            "НЕТ ДАННОГО ВХОДНОГО ФАЙЛА = f_14med_mo_22016_9900p3.xls по ЛПУ = Из списка в ПАПКЕ INP_EXEL",
            HasText("для ф.№14-OMS = f_14med_MO_12020_9900")));
}

TEST_F(FundExport, AnUnusableFileIsNamedAndLeftAsItWas) {
    const QString path = session.dataPath(file);
    // The first content is no workbook at all; the second is one with four sheets, while the
    // exports write as far as sheet 8. Both must be refused before the first box and before any
    // byte is written.
    for (const QByteArray& content : {QByteArray("<html></html>"), newWorkbook({{"1"}, {"2"}, {"3"}, {"4"}})}) {
        writeFile(path, content);
        EXPECT_FALSE(attempt(exportPickedOrganisation));
        EXPECT_THAT(ui.failures.back(), HasText("f_14med_MO_12018_9900p3.xls"));
        EXPECT_EQ(readFile(path), content);
    }
    EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(FundExport, AFailedSaveIsNoSuccess) {
    const QString path = putWorkbook(session, file);
    // The workbook is open by the first box; a folder in its place cannot be replaced by anyone.
    ui.onBox = [&](const Box&) {
        // Lets the swap happen once: at later boxes the file is gone and a folder stands in its
        // place.
        if (!fileExists(path)) return;
        removeFile(path);
        makeFolder(path);
    };
    EXPECT_FALSE(attempt(exportPickedOrganisation));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("f_14med_MO_12018_9900p3.xls")));
    // The last section's box is the last of all, because the save comes after it and the closing
    // box only follows a save that succeeded.
    EXPECT_EQ(ui.boxes.back(), briefBox("НЕТ ДАННЫХ ПО СКОРОЙ ПОМОЩИ"));
}

// The picked file is never created, and the figures still land in the fixed template: the pick
// only lets the run go on.
TEST_F(FundExport, TheFixedTemplateTakesTheIntermediateRecord) {
    const QString path = session.dataPath(fixedTemplateFile);
    setCells(path, {{{4, 8, 6}, 66}, {{2, 10, 3}, 5}});
    const Record stored = addSubmission(db.med14_s, "m9", {{"staz_3", 12}, {"s_dom_421", 8}}, firstHalfOf2014);
    const Box hospitalEnd = briefBox("ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ В EXEL ПО СТАЦИОНАРУ");

    ui.picks = {"any.xls", "any.xls"};
    run(exportToFixedTemplate);
    expectCells(path, {{{4, 8, 4}, 12}, {{8, 19, 5}, 8}, {{4, 8, 6}, 66}, {{2, 10, 3}, 5}});
    EXPECT_THAT(ui.boxes,
                ElementsAre(hospitalEnd, stageEnd("ПОЛИКЛИНИКЕ"), stageEnd("СТОМАТОЛОГИИ"), stageEnd("ДН.СТАЦИОНАРУ"),
                            stageEnd("СКОРОЙ ПОМОЩИ"), finalBox("Промежуточная ЛПУ", "m9    ")));

    // The hospital button clears a cell that the full export leaves: 66 survives the first run and
    // becomes 0 in the second.
    ui.clear();
    setFields(stored, {{"staz_3", 13}, {"s_dom_421", 9}});
    run(exportHospitalToFixedTemplate);
    expectCells(path, {{{4, 8, 4}, 13}, {{8, 19, 5}, 8}, {{4, 8, 6}, 0}});
    EXPECT_THAT(ui.boxes, ElementsAre(hospitalEnd));
}

// No picks are queued, so both pickers are cancelled. Each export then says one box, and the
// template stays the same to the byte.
TEST_F(FundExport, ACancelledPickerEndsWithoutAClosingBox) {
    const QByteArray before = readFile(session.dataPath(fixedTemplateFile));
    run(exportToFixedTemplate);
    run(exportHospitalToFixedTemplate);
    EXPECT_THAT(ui.texts(), ElementsAre("НЕТ ДАННЫХ ПО ПО СТАЦИОНАРУ", "НЕТ ДАННЫХ ПО ПО СТАЦИОНАРУ"));
    EXPECT_EQ(readFile(session.dataPath(fixedTemplateFile)), before);
}

// The signature stands one column to the left of where the fund's signed export puts it: the post
// is in column 2 of row 22, not 3. The month, too, is written here without the spaces around it.
TEST_F(OwnExport, WritesItsOwnTitleAndSignature) {
    const QString path = putWorkbook(session, "OUT_EXEL/f_14med_MO_12020_990057.xls");
    // One record, even without figures, is enough to keep the boxes about missing data away.
    addSubmission(db.med14_s, "57");
    const Record buffer =
        addSubmission(db.f14_med, "57", {{"dolh_0", "Экономист"}, {"otv_0", "Зуев"}, {"telef_0", "1"}});
    run(exportOwnForm);

    const Workbook book(path);
    QStringList texts;
    for (CellAddress cell : {CellAddress{1, 12, 77},
                             {1, 12, 94},
                             {1, 12, 108},
                             {1, 35, 48},
                             {1, 37, 19},
                             {8, 22, 2},
                             {8, 22, 4},
                             {8, 25, 1},
                             {8, 25, 2}}) {
        texts += book.text(cell);
    }
    EXPECT_THAT(texts, ElementsAre("июнь", "20", "*", "Больница 57", "ул. Лесная, 1", buffer.text("dolh_0"),
                                   buffer.text("otv_0"), buffer.text("telef_0"), "   "));
    EXPECT_THAT(ui.boxes, ElementsAre(finalBox("Больница 57", "57    ")));
}

}  // namespace
}  // namespace ezu::workbooks
