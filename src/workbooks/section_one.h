#pragma once

#include <vector>

#include "db/database.h"
#include "platform/xls/workbook.h"
#include "workbooks/figures.h"

// Section 1 of the form, the organisation's structure: sheet 2 and its continuation, sheet 3.
namespace ezu::workbooks {

/// The section is too wide for one record: `s_0_0` or `r_0_0` is its first grid, `s_0_0a` or `r_0_0a` its second.
enum class SectionGrid { First, Second };

template <typename Part>
struct BothGrids {
    Part first, second;

    Part& operator[](SectionGrid grid) { return grid == SectionGrid::First ? first : second; }
    const Part& operator[](SectionGrid grid) const { return grid == SectionGrid::First ? first : second; }
};

struct SectionCell {
    CellAddress address;
    SectionGrid grid;
    FieldName field;
};
using SectionCells = std::vector<SectionCell>;

inline constexpr int sectionSheet = 2;
inline constexpr int continuationSheet = 3;
/// Line 01 stands in row 10 of sheet 2.
inline constexpr int rowsAboveSection = 9;

/// Sheet 2 (243 cells).
const SectionCells& sectionCells();
/// Sheet 3 (27 cells), all of the first grid.
const SectionCells& continuationCells();
/// Both sheets.
const SectionCells& wholeSectionCells();
/// Sheet 2 of the fixed template, where most cells feed both grids.
const SectionCells& olderSectionCells();

BothGrids<Figures> readSection(const Workbook& book, const SectionCells& cells);
/// Sheets 2 and 3. An absent first grid gives zeros, but for line 23; an absent second grid alone leaves its cells.
void writeSection(Workbook& book, const BothGrids<Record>& grids);

/// How many tests a stored section fails.
struct SectionFaults {
    /// Columns whose line 01 is not the sum of its lines.
    int sums = 0;
    /// Columns whose line 01 differs from the reference's.
    int totals = 0;
    /// Cells of sheet 3 that differ from the reference's.
    int continuation = 0;
};

/// Tests a record of `s_0_0` with its namesakes of `s_0_0a` and of the reference `s_0_0p`; absent ones are zeros.
SectionFaults checkSection(const Database& db, const Record& firstGrid);

}  // namespace ezu::workbooks
