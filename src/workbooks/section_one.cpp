/*
 * Maps the cells of section 1 on sheets 2 and 3 to the fields of two grids, and reads, writes and
 * tests the section through these maps. Short lists of blocks are unrolled into one entry per cell
 * on first use and then kept until the program ends. Reading takes its map from the caller, so the
 * fixed template's layout goes through the same loop, while writing and testing use the present
 * layout.
 */
#include "workbooks/section_one.h"

#include <algorithm>

#include "db/grid_cells.h"
#include "db/submissions.h"

namespace ezu::workbooks {
namespace {

using enum SectionGrid;

/// A rectangle of a sheet whose top left cell holds `line` and `column` of a grid; the others follow in step.
struct Block {
    // Both ends count, so {10, 19} is ten rows; a lone number is a span of one.
    Span rows;
    Span columns;
    SectionGrid grid;
    int line;
    int column;
};

SectionCells cellsOf(int sheet, std::initializer_list<Block> blocks) {
    SectionCells cells;
    for (const auto& [rows, columns, grid, line, column] : blocks) {
        for (int down = 0; down <= rows.last - rows.first; ++down) {
            for (int across = 0; across <= columns.last - columns.first; ++across) {
                cells.push_back(
                    {{sheet, rows.first + down, columns.first + across}, grid, gridCell(line + down, column + across)});
            }
        }
    }
    return cells;
}

/// Lines 15 to 18 and 21 are parts of other lines.
bool addsToTotal(int line) {
    return (line >= 2 && line <= 14) || line == 19 || line == 20 || line == 22;
}

}  // namespace

// clang-format off
const SectionCells& sectionCells() {
    static const auto cells = cellsOf(sectionSheet, {
        // rows    columns   grid   line column
        {{10, 19}, {3, 13},  First,   1, 3},
        {{20, 31}, {3, 5},   First,  11, 3},
        {{20, 30}, {6, 13},  Second,  1, 6},
        {31,       6,        First,  24, 5},
        {31,       7,        First,  23, 5},
        {31,       8,        First,  24, 3},
        {31,       9,        First,  27, 4},
        {31,       10,       First,  25, 5},
        {31,       11,       First,  26, 5},
        {31,       {12, 13}, Second, 12, 3},
        {32,       3,        First,  23, 3},
    });
    return cells;
}

const SectionCells& continuationCells() {
    static const auto cells = cellsOf(continuationSheet, {
        {{6, 15}, {3, 4}, First, 28, 3},
        {{6, 7},  5,      First, 23, 4},
        {8,       5,      First, 25, 3},
        {9,       5,      First, 25, 4},
        {10,      5,      First, 26, 3},
        {16,      3,      First, 26, 4},
        {16,      4,      First, 27, 3},
    });
    return cells;
}

const SectionCells& olderSectionCells() {
    // An address may stand here twice, once for each grid. Sheet column 11 is passed over, so
    // sheet column 12 goes to grid column 11.
    static const auto cells = cellsOf(sectionSheet, {
        {{10, 31}, {3, 5},   First,   1, 3},
        {{10, 19}, {6, 10},  First,   1, 6},
        {{10, 19}, {12, 14}, First,   1, 11},
        {32,       3,        First,  23, 3},
        {{10, 31}, {3, 5},   Second,  1, 3},
        {{10, 20}, {6, 10},  Second,  1, 6},
        {{10, 20}, {12, 14}, Second,  1, 11},
        {32,       3,        Second, 23, 3},
    });
    return cells;
}
// clang-format on

const SectionCells& wholeSectionCells() {
    static const auto cells = [] {
        // A copy, since checkSection needs the map of sheet 2 without the continuation.
        SectionCells both = sectionCells();
        both.insert(both.end(), continuationCells().begin(), continuationCells().end());
        return both;
    }();
    return cells;
}

BothGrids<Figures> readSection(const Workbook& book, const SectionCells& cells) {
    BothGrids<Figures> figures;
    for (const SectionCell& cell : cells) figures[cell.grid].push_back({cell.field, book.number(cell.address)});
    return figures;
}

void writeSection(Workbook& book, const BothGrids<Record>& grids) {
    for (const SectionCell& cell : wholeSectionCells()) {
        // A second grid that is present is written even without the first; its cells become zeros
        // only when both are absent.
        if (const Record& record = grids[cell.grid]) {
            book.set(cell.address, record.number(cell.field));
        } else if (!grids.first && cell.field != gridCell(23, 3)) {
            book.set(cell.address, Decimal());
        }
    }
}

SectionFaults checkSection(const Database& db, const Record& firstGrid) {
    const auto key = SubmissionKey::of(firstGrid);
    const BothGrids<Record> grids{firstGrid, findSubmission(db.s_0_0a, key)};
    const Record reference = findSubmission(db.s_0_0p, key);
    const auto differs = [&](FieldName field) { return firstGrid.number(field) != reference.number(field); };

    SectionFaults faults;
    for (int column = 3; column <= 13; ++column) {
        Decimal sum;
        for (const SectionCell& cell : sectionCells()) {
            if (cell.address.column == column && addsToTotal(cell.address.row - rowsAboveSection)) {
                sum += grids[cell.grid].number(cell.field);
            }
        }
        faults.sums += firstGrid.number(gridCell(1, column)) != sum;
        faults.totals += differs(gridCell(1, column));
    }
    // Comparing records of the first grid is enough, as no cell of sheet 3 belongs to the second.
    faults.continuation = static_cast<int>(std::ranges::count_if(continuationCells(), differs, &SectionCell::field));
    return faults;
}

}  // namespace ezu::workbooks
