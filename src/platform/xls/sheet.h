#pragma once

#include <compare>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/xls/biff.h"

// Private to this folder.
namespace ezu::biff {

/// From 0.
struct Position {
    int row = 0;
    int column = 0;

    friend auto operator<=>(const Position&, const Position&) = default;
};

/// A sheet's cells, open to change, amid all its other records, which are kept as they came.
class Sheet {
public:
    using Content = std::variant<std::monostate, double, QString>;

    /// More cells than this in one workbook are refused, for the memory that they would take.
    static constexpr size_t mostCells = 1'000'000;

    explicit Sheet(Substream records);

    size_t cellCount() const { return cells_.size(); }
    Content content(Position position, const std::vector<QString>& sharedStrings) const;

    /// The cell's own format, else its row's, else its column's.
    int formatAt(Position position) const;
    void set(Position position, const Content& content, int format);

    Substream records() const;

private:
    /// The cell's record, then those that belong to its formula.
    using Cell = std::vector<Record>;

    Cell& addCell(Record record);
    void addCellRun(const Record& run, Type single, int valueSize);
    void releaseSharedFormula(Position position);
    void growToHold(Position position);
    void appendCellTable(Substream& records) const;

    Substream others_;
    /// Where among the others the rows and cells stand.
    size_t tableAt_ = 1;
    std::map<int, Record> rows_;
    std::map<Position, Cell> cells_;
};

[[noreturn]] void tooManyCells();

}  // namespace ezu::biff
