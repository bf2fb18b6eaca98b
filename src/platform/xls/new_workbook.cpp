/*
 * Turns sheet designs into the bytes of a finished workbook file. Each design first becomes a
 * sheet without cells: columns, heights, merges and page setup. That is loaded into a biff::Sheet,
 * which receives the cells of the boxes and gives the records back in file order. The globals
 * follow once all sheet names are known. A CellStyle value doubles as an index into the looks
 * table and, added to defaultFormat, as the number of a cell format, so the enum and the table
 * must keep the same order.
 */
#include "platform/xls/new_workbook.h"

#include "platform/xls/compound_file.h"
#include "platform/xls/new_records.h"
#include "platform/xls/sheet.h"

namespace ezu {
namespace {

using biff::Font;
using biff::Type;

constexpr auto version = biff::Version::Excel97;

enum Alignment { General = 0, Left = 1, Centre = 2, Right = 3 };
enum Border { NoBorder = 0, Underline = 0x1000, Frame = 0x1111 };
enum Fill { NoFill = 0, Grey = 22, PaleBlue = 41 };
enum NumberFormat { Any = 0, TwoDecimals = 2, AsText = 49 };

struct Look {
    Font font = Font::Plain;
    Alignment alignment = General;
    bool wraps = false;
    Border border = NoBorder;
    Fill fill = NoFill;
    NumberFormat numberFormat = Any;
};

/// In the order of CellStyle.
constexpr Look looks[] = {
    {Font::Plain},
    {Font::Large, Centre, true},
    {Font::Bold, Centre, true, Frame, PaleBlue},
    {Font::Plain, Left, true, Frame},
    {Font::Plain, Centre, true, Frame},
    {Font::Plain, Right, false, Frame, NoFill, TwoDecimals},
    {Font::Plain, Centre, false, Frame, Grey},
    {Font::Plain, Left, true, Underline, NoFill, AsText},
};

// The owner word of a format record: this value for a cell's format, the next for a style's.
constexpr int ofCell = 0x0001;
constexpr int ofStyle = 0xFFF5;

biff::Record formatRecord(const Look& look, int owner) {
    constexpr int wrapped = 0x08;
    constexpr int middle = 0x10;
    constexpr int overridesStyle = 0xFC00;
    // Two seven-bit colour fields side by side, both holding 8.
    constexpr int twoBlackLines = 8 | 8 << 7;
    constexpr int solid = 1 << 10;
    constexpr int windowText = 64;
    constexpr int windowBackground = 65 << 7;
    const int lineColours = look.border == NoBorder ? 0 : twoBlackLines;
    return biff::Record{Type::CellFormat}
        .words({static_cast<int>(look.font), look.numberFormat, owner})
        .words({look.alignment | middle | (look.wraps ? wrapped : 0), owner == ofCell ? overridesStyle : 0})
        .words({look.border, lineColours, lineColours})
        .words({look.fill == NoFill ? 0 : solid, (look.fill == NoFill ? windowText : look.fill) | windowBackground});
}

biff::Record pageSetup(bool landscape) {
    constexpr int a4 = 9;
    constexpr int portrait = 0x02;
    constexpr int pagesWide = 1;
    constexpr int anyPagesHigh = 0;
    return biff::Record{Type::PageSetup}
        .words({a4, 100, 1, pagesWide, anyPagesHigh, landscape ? 0 : portrait, 600, 600})
        .real(0.3)
        .real(0.3)
        .words({1});
}

/// Everything but the cells.
biff::Substream emptySheet(const SheetDesign& design, bool selected) {
    // Without this option the page counts in pageSetup would have no effect.
    constexpr int fitToPage = 0x05C1;
    constexpr int fixedHeight = 0x0140;
    biff::Substream records{biff::beginSheet(version), biff::Record{Type::SheetOptions}.words({fitToPage}),
                            pageSetup(design.landscape)};
    for (int column = 0; int width : design.columnWidths) records.push_back(biff::columnWidth(column++, width));
    // The range starts out empty, and Sheet::set widens it as cells are added. Sheet also takes
    // its cell table's place from this record when the design sets no row heights.
    records.push_back(biff::Record{Type::Dimensions}.dword(0).dword(0).words({0, 0, 0}));
    for (const auto& [row, points] : design.rowHeights) {
        records.push_back(
            biff::Record{Type::Row}.words({row - 1, 0, 0, points * 20, 0, 0, fixedHeight, biff::defaultFormat}));
    }
    biff::Substream merges;
    // Both ends of a merge are inclusive and count from 0: a box at row 2 with 3 rows covers 1 to
    // 3. A single cell needs no merge.
    for (const SheetBox& box : design.boxes) {
        if (box.rows == 1 && box.columns == 1) continue;
        merges.push_back(biff::Record{Type::Merges}.words(
            {1, box.row - 1, box.row + box.rows - 2, box.column - 1, box.column + box.columns - 2}));
    }
    biff::endSheet(records, version, selected);
    // endSheet has just appended the window record and the end record; the merges belong between
    // these two.
    records.insert(records.end() - 1, merges.begin(), merges.end());
    return records;
}

biff::Substream sheetRecords(const SheetDesign& design, bool selected) {
    biff::Sheet sheet(emptySheet(design, selected));
    for (const SheetBox& box : design.boxes) {
        // A merged box draws its border from all its cells.
        for (int down = 0; down < box.rows; ++down) {
            for (int across = 0; across < box.columns; ++across) {
                // The text goes into the top left cell alone; the others are blank but carry the
                // format.
                sheet.set({box.row - 1 + down, box.column - 1 + across}, down + across == 0 ? box.text : QString(),
                          biff::defaultFormat + static_cast<int>(box.style));
            }
        }
    }
    return sheet.records();
}

}  // namespace

QByteArray newWorkbook(const std::vector<SheetDesign>& sheets) {
    std::vector<biff::Record> formats;
    for (const Look& look : looks) formats.push_back(formatRecord(look, ofCell));
    QStringList names;
    biff::Stream stream;
    for (const SheetDesign& design : sheets) {
        // The names are still empty only for the first design, so that sheet is the selected one.
        // The name must therefore be added after this call.
        stream.sheets.push_back(sheetRecords(design, names.isEmpty()));
        names += design.name;
    }
    stream.globals = biff::newGlobals(version, formatRecord({}, ofStyle), formats, names);
    return biff::compoundFileOf("Workbook", stream.bytes());
}

}  // namespace ezu
