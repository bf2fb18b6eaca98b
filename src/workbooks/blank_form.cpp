/*
 * Draws an empty form as a workbook: it composes a `SheetDesign` for each sheet, with column
 * widths, row heights and boxes, and `newWorkbook` turns the list into bytes. Which cells are open
 * for figures comes from shared tables, such as `sectionCells` and `careSheets`, and not from
 * lists kept here. Both public functions go through `formWith`, which fixes the order of the
 * sheets.
 */
#include "workbooks/blank_form.h"

#include <algorithm>

#include "db/grid_cells.h"
#include "platform/xls/new_workbook.h"
#include "workbooks/care_sheets.h"
#include "workbooks/section_one.h"

namespace ezu::workbooks {
namespace {

using enum CellStyle;

const QString formName = "Форма № 14-МЕД (ОМС)";
const QString sectionTitle = "Раздел 1. Структура медицинской организации";

constexpr int captionColumn = 1;
constexpr int lineColumn = 2;
/// A table's headings take the three rows above its first line: groups, headings and column numbers.
constexpr int headingRows = 3;

SheetBox entry(CellAddress cell, int columns = 1) {
    return {cell.row, cell.column, Entry, {}, columns};
}

SheetDesign titleSheet() {
    // The page is a grid of 112 narrow columns, so that boxes of very different lengths can share
    // it; the spans below count these columns.
    constexpr int width = 112;
    SheetDesign sheet{"Титульный лист", std::vector(width, 1), {{35, 30}, {37, 30}}};
    // Low, so that the name and address, whose rows are fixed, print on the same page.
    for (int row = 24; row < title::name.row; ++row) sheet.rowHeights[row] = 3;
    // A label and its entry share a row without a gap: if the name began in column 41, the label
    // would take columns 1 to 40 and the entry 112 - 41 + 1 = 72 columns.
    sheet.boxes = {
        {2, 1, Heading, formName, width, 2},
        {7, 1, Title, "СВЕДЕНИЯ О РАБОТЕ МЕДИЦИНСКИХ ОРГАНИЗАЦИЙ\nВ СФЕРЕ ОБЯЗАТЕЛЬНОГО МЕДИЦИНСКОГО СТРАХОВАНИЯ",
         width, 4},
        {12, 63, Note, "за январь —", 14},
        entry(title::month, 13),
        {12, 91, Note, "20", 3},
        entry(title::year, 4),
        {12, 98, Note, " года", 8},
        entry(title::mark, 3),
        {18, 1, Heading, "Как заполнять", width},
        {19, 1, Caption,
         "Вносите в белые клетки числа; серые клетки не заполняются. Не вставляйте и не удаляйте листы, строки и "
         "столбцы: показатели читаются по их месту.\nСохраняйте файл как «Книга Excel 97-2003 (*.xls)».",
         width, 5},
        {35, 1, Note, "Наименование отчитывающейся организации", title::name.column - 1},
        entry(title::name, width - title::name.column + 1),
        {37, 1, Note, "Почтовый адрес", title::address.column - 1},
        entry(title::address, width - title::address.column + 1),
    };
    return sheet;
}

/// A sheet with its title and the headings that every table has.
SheetDesign tableSheet(const QString& tab, const QString& title, int firstRow, const std::vector<int>& columnWidths) {
    // With a first line in row 7, groups stand in row 4, headings in row 5 and numbers in row 6.
    // Rows 1 and 2 are taken, so `firstRow` has to be at least 6.
    const int top = firstRow - headingRows;
    SheetDesign sheet{tab, columnWidths, {{2, 24}, {top, 20}, {top + 1, 30}}};
    sheet.boxes = {
        {1, 1, Note, formName},
        {2, 1, Title, title, static_cast<int>(columnWidths.size())},
        {top, captionColumn, Heading, "Наименование показателя", 1, 2},
        {top, lineColumn, Heading, "№ строки", 1, 2},
    };
    for (int column = 1; column <= std::ssize(columnWidths); ++column) {
        sheet.boxes.push_back({firstRow - 1, column, Code, QString::number(column)});
    }
    return sheet;
}

void addLine(SheetDesign& sheet, int row, const QString& caption, int number) {
    sheet.rowHeights[row] = 16;
    sheet.boxes.push_back({row, captionColumn, Caption, caption});
    sheet.boxes.push_back({row, lineColumn, Code, QString::asprintf("%02d", number)});
}

QString sectionCaption(int line) {
    return line == 1 ? "Всего (строки 02-14, 19, 20, 22)" : QString::asprintf("Строка %02d раздела", line);
}

/// `graphs` gives the form's column for each column of the sheet from the third; 0 where none stands.
SheetDesign sectionSheetOf(const QString& tab, const SectionCells& cells, Span rows, int firstLine,
                           const std::vector<int>& graphs) {
    std::vector widths{34, 8};
    // Only the added columns get the width 11: eleven graphs make 13 columns, of which the first
    // two keep 34 and 8.
    widths.resize(widths.size() + graphs.size(), 11);
    SheetDesign sheet = tableSheet(tab, sectionTitle, rows.first, widths);
    for (int row = rows.first, line = firstLine; row <= rows.last; ++row, ++line) {
        addLine(sheet, row, sectionCaption(line), line);
    }
    // A 0 still uses up a sheet column, with a blank heading, so that the columns after it stay in
    // place.
    for (int column = lineColumn + 1; int graph : graphs) {
        sheet.boxes.push_back(
            {rows.first - headingRows, column, Heading, graph == 0 ? "" : QString("Графа %1").arg(graph), 1, 2});
        for (int row = rows.first; row <= rows.last; ++row) {
            // A cell is open for a figure only if the section's table has its address. A figure
            // added to that table within these rows and columns therefore appears in the blank
            // form by itself.
            const bool hasFigure = std::ranges::any_of(cells, [&](const SectionCell& cell) {
                return cell.address.row == row && cell.address.column == column;
            });
            sheet.boxes.push_back({row, column, hasFigure ? Figure : Unused});
        }
        ++column;
    }
    return sheet;
}

void addColumnHeadings(SheetDesign& sheet, int top, const std::vector<CareColumn>& columns) {
    QString group;
    for (const CareColumn& column : columns) {
        if (column.group != group) {
            group = column.group;
            // The span is counted over the whole list, so a group's columns must be adjacent. The
            // hospital's three volumes and three costs give two spans of 3, from columns 4 and 7.
            const auto span = std::ranges::count(columns, group, &CareColumn::group);
            sheet.boxes.push_back({top, column.number, Heading, group, static_cast<int>(span)});
        }
        sheet.boxes.push_back({top + 1, column.number, Heading, column.heading});
    }
}

SheetDesign careSheet(const CareSheet& care) {
    constexpr int unitColumn = 3;
    // The unit fills the columns between the line number and the first figure: one when figures
    // start in column 4, two when they start in column 5.
    const int unitSpan = care.columns.front().number - unitColumn;
    std::vector widths{56, 8, 15};
    // The last column's number is taken as the width of the sheet, so columns must be listed in
    // rising order.
    widths.resize(care.columns.back().number, 21);

    SheetDesign sheet = tableSheet(care.tab, care.title, care.firstRow, widths);
    const int top = care.firstRow - headingRows;
    sheet.boxes.push_back({top, unitColumn, Heading, "Единица измерения", unitSpan, 2});
    addColumnHeadings(sheet, top, care.columns);
    for (int row = care.firstRow; const CareLine& line : care.lines) {
        addLine(sheet, row, line.caption, line.number);
        sheet.boxes.push_back({row++, unitColumn, Code, line.unit, unitSpan});
    }
    for (const CareCell& cell : care.cells()) {
        // Only a missing field makes a cell unused; one that has a field but is not exported is
        // still drawn as a figure.
        sheet.boxes.push_back({cell.address.row, cell.address.column, cell.field.isEmpty() ? Unused : Figure});
    }
    return sheet;
}

/// Nothing is merged here: the editions sign in neighbouring columns, and a copied template must show either.
void addSignature(SheetDesign& sheet, const SignatureCells& cells) {
    const auto addEntry = [&](CellAddress cell, const QString& hint) {
        sheet.boxes.push_back(entry(cell));
        sheet.boxes.push_back({cell.row + 1, cell.column, Note, hint});
        sheet.rowHeights[cell.row] = 30;
    };
    // Replaces the widths that `careSheet` set: the signature shares the last sheet, which has six
    // columns.
    sheet.columnWidths = {52, 22, 22, 22, 22, 22};
    sheet.boxes.push_back({cells.position.row, captionColumn, Note, "Лицо, ответственное за составление формы:"});
    addEntry(cells.position, "(должность)");
    addEntry(cells.name, "(Ф.И.О.)");
    addEntry(cells.telephone, "(телефон)");
    addEntry(cells.spare, "(подпись)");
    if (cells.date) addEntry(*cells.date, "(дата составления)");
}

QByteArray formWith(const SheetDesign& section, const SheetDesign& continuation, const SignatureCells& signature) {
    // These three come first because the care sheets hold positions 4 to 8. The signature goes on
    // whichever sheet is last.
    std::vector sheets{titleSheet(), section, continuation};
    for (const CareSheet& care : careSheets()) sheets.push_back(careSheet(care));
    addSignature(sheets.back(), signature);
    return newWorkbook(sheets);
}

const QString sectionTab = "Раздел 1";
const QString continuationTab = "Раздел 1 (продолжение)";
constexpr Span sectionRows{rowsAboveSection + 1, rowsAboveSection + 23};

}  // namespace

QByteArray blankForm(const SignatureCells& signature) {
    return formWith(sectionSheetOf(sectionTab, sectionCells(), sectionRows, 1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
                    sectionSheetOf(continuationTab, continuationCells(), {6, 16}, 28, {3, 4, 5}), signature);
}

QByteArray blankOlderForm() {
    // The 0 is the ninth entry, so sheet column 11 has no graph and graph 11 moves to column 12.
    // The continuation holds only a note but must remain, or the care sheets would move up to
    // position 3.
    return formWith(
        sectionSheetOf(sectionTab, olderSectionCells(), sectionRows, 1, {3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12, 13}),
        {continuationTab, {60}, {}, {{1, 1, Note, "В форме этого образца лист не заполняется."}}}, fundSignature);
}

}  // namespace ezu::workbooks
