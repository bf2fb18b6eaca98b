#pragma once

#include "platform/table/field_name.h"

namespace ezu {

/// Lines or columns from `first` to `last`, or a single one.
struct Span {
    constexpr Span(int only) : first(only), last(only) {}
    constexpr Span(int first, int last) : first(first), last(last) {}
    int first, last;
};

/// `numberedCell("staz", 5, 6)` is `staz_05_6`.
FieldName numberedCell(const char* prefix, int line, int column);
/// Column by column.
FieldList numberedCells(const char* prefix, Span lines, Span columns);

/// A cell of section 1 or of form No. 62: `gridCell(5, 7)` is `str_05_7`.
FieldName gridCell(int line, int column);
FieldList gridCells(Span lines, Span columns);

/// The cells of section 1's first grid (180).
const FieldList& firstGridCells();
/// The cells of section 1's second grid that the current form has (126). Its table also keeps an older form's.
const FieldList& secondGridCells();

}  // namespace ezu
