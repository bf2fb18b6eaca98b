/*
 * Makes the names of cells from a prefix, a line and a column, singly or for whole blocks.
 */
#include "db/grid_cells.h"

namespace ezu {

FieldName numberedCell(const char* prefix, int line, int column) {
    return QString::asprintf("%s_%02d_%d", prefix, line, column);
}

FieldList numberedCells(const char* prefix, Span lines, Span columns) {
    FieldList cells;
    for (int column = columns.first; column <= columns.last; ++column) {
        for (int line = lines.first; line <= lines.last; ++line) cells.push_back(numberedCell(prefix, line, column));
    }
    return cells;
}

FieldName gridCell(int line, int column) {
    return numberedCell("str", line, column);
}

FieldList gridCells(Span lines, Span columns) {
    return numberedCells("str", lines, columns);
}

const FieldList& firstGridCells() {
    static const auto cells = gridCells({1, 37}, {3, 4}) + gridCells({1, 26}, 5) + gridCells({1, 10}, {6, 13});
    return cells;
}

// The last two cells stand outside the blocks and are spelt out, so they must match the pattern of
// `numberedCell`.
const FieldList& secondGridCells() {
    static const auto cells = gridCells({1, 11}, {3, 13}) + gridCells(12, {3, 5}) + FieldList{"str_13_3", "str_24_5"};
    return cells;
}

}  // namespace ezu
