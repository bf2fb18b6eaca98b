/*
 * Splits a sheet's records into rows, cells and all others, lets cells be read and replaced, and
 * joins everything again in file order. The constructor sorts the records and remembers in
 * tableAt_ where the cell table stood among the others. Runs of cells are broken into single ones,
 * so the rest of the code handles one record per cell, plus those that hang on it. Setting a cell
 * first keeps shared formulas and stated ranges in order, then replaces the cell. The maps are
 * sorted by row and column, which lets the table be written in one pass.
 */
#include "platform/xls/sheet.h"

#include <algorithm>
#include <bit>

namespace ezu::biff {
namespace {

constexpr int rowLimit = 65536;
constexpr int columnLimit = 256;
constexpr int longestLabel = 255;

// Every cell record begins with row, column and format.
constexpr int formatOffset = 4;
constexpr int valueOffset = 6;

// A formula's record goes on with its stored result, flags and tokens.
constexpr int resultMarkOffset = 12;
// In the last two bytes of the eight-byte result, this value says that the result is no number.
constexpr int notANumber = 0xFFFF;
constexpr int formulaFlagsOffset = 14;
constexpr int tokenCountOffset = 20;
constexpr int tokensOffset = 22;

bool isOneOf(Type type, std::initializer_list<Type> types) {
    return std::ranges::find(types, type) != types.end();
}

bool isCell(Type type) {
    return isOneOf(type, {Type::Blank, Type::Number, Type::PackedNumber, Type::Label, Type::RichLabel,
                          Type::SharedLabel, Type::TruthOrError, Type::Formula});
}

// These follow the cell that they complete and must stay directly behind it when the sheet is
// written.
bool belongsToFormula(Type type) {
    return isOneOf(type,
                   {Type::FormulaText, Type::SharedFormula, Type::ArrayFormula, Type::TableFormula, Type::Continue});
}

// The two lowest bits are flags. The rest is a whole number or the top 30 bits of a double. For
// example, 495 has both flags set: 495 >> 2 is 123, and divided by 100 it gives 1.23.
double unpacked(std::uint32_t packed) {
    const bool isHundredths = packed & 1;
    const bool isWhole = packed & 2;
    const double value =
        isWhole ? static_cast<std::int32_t>(packed) >> 2 : std::bit_cast<double>(std::uint64_t{packed & ~3U} << 32);
    return isHundredths ? value / 100 : value;
}

// A text result is not in the formula record itself but in a FormulaText record behind it. Without
// one, as for a truth value or an error, the content is empty.
Sheet::Content storedResult(const std::vector<Record>& cell) {
    if (cell.front().wordAt(resultMarkOffset) != notANumber) return cell.front().realAt(valueOffset);
    const auto text = std::ranges::find(cell, Type::FormulaText, &Record::type);
    if (text == cell.end()) return {};
    return readString({text, cell.end()}, 0);
}

/// The cell that holds the definition, when this one only refers to a shared, array or table formula.
std::optional<Position> anchorOf(const Record& cell) {
    constexpr int sharedToken = 1;
    constexpr int tableToken = 2;
    // With no tokens there is no first token byte to look at.
    if (cell.type != Type::Formula || cell.wordAt(tokenCountOffset) == 0) return std::nullopt;
    const int token = cell.byteAt(tokensOffset);
    if (token != sharedToken && token != tableToken) return std::nullopt;
    return Position{cell.wordAt(tokensOffset + 1), cell.wordAt(tokensOffset + 3)};
}

// Empty content and an empty text both give a blank cell, which still carries its format.
Record cellRecord(Position position, const Sheet::Content& content, int format) {
    Record record = Record{Type::Blank}.words({position.row, position.column, format});
    if (const auto* number = std::get_if<double>(&content)) {
        // The value is appended behind the row, column and format that all cell records share;
        // then the type is changed to match.
        record.real(*number).type = Type::Number;
    } else if (const auto* text = std::get_if<QString>(&content); text && !text->isEmpty()) {
        // A text of its own leaves the shared strings, and every offset into them, as they are.
        if (text->size() > longestLabel) throw Fault("текст для ячейки длиннее 255 знаков. Сократите его.");
        record.words({static_cast<int>(text->size())}).characters(*text).type = Type::Label;
    }
    return record;
}

void appendCell(Substream& records, const std::vector<Record>& cell) {
    constexpr int calculateOnLoad = 0x02;
    const size_t first = records.size();
    records.insert(records.end(), cell.begin(), cell.end());
    if (Record& formula = records[first]; formula.type == Type::Formula) {
        // Stored results may rest on cells that have been changed, so the written copy of a
        // formula asks to be calculated on opening. The sheet's own record stays as it was.
        formula.setWord(formulaFlagsOffset, formula.wordAt(formulaFlagsOffset) | calculateOnLoad);
    }
}

}  // namespace

void tooManyCells() {
    throw Fault("в книге слишком много ячеек. Удалите лишние строки и столбцы.");
}

Sheet::Sheet(Substream records) {
    int depth = 0;
    Cell* lastCell = nullptr;
    for (Record& record : records) {
        const Type type = record.type;
        // The opening record itself already counts as inside, the end record as outside. Records
        // of a stream nested in the sheet, such as a chart, have depth 2 and go to the others
        // untouched, even if they look like cells.
        depth += (type == Type::Begin) - (type == Type::End);
        const bool isOwn = depth == 1;
        // The place for a sheet that has no rows or cells yet: right behind this record, which is
        // itself about to join the others, hence the 1.
        if (isOwn && cells_.empty() && rows_.empty() && type == Type::Dimensions) tableAt_ = others_.size() + 1;
        // The pointer stays valid because a std::map doesn't move its elements. The previous cell
        // need not be a formula: a Continue record behind a long label is kept with it as well.
        if (lastCell && belongsToFormula(type)) {
            lastCell->push_back(std::move(record));
            continue;
        }
        lastCell = nullptr;
        // The optional indexes hold stream offsets, which any edit would make wrong.
        if (isOwn && isOneOf(type, {Type::SheetIndex, Type::RowBlockIndex})) continue;
        if (!isOwn || !(isCell(type) || isOneOf(type, {Type::Row, Type::Blanks, Type::PackedNumbers}))) {
            others_.push_back(std::move(record));
            continue;
        }
        // The first row or cell fixes the place of the table, overriding the one taken from
        // Dimensions.
        if (cells_.empty() && rows_.empty()) tableAt_ = others_.size();
        switch (type) {
            case Type::Row: rows_[record.wordAt(0)] = record; break;
            case Type::Blanks: addCellRun(record, Type::Blank, 0); break;
            case Type::PackedNumbers: addCellRun(record, Type::PackedNumber, 4); break;
            default: lastCell = &addCell(std::move(record));
        }
    }
}

Sheet::Cell& Sheet::addCell(Record record) {
    if (cells_.size() >= mostCells) tooManyCells();
    Cell& cell = cells_[{record.wordAt(0), record.wordAt(2)}];
    // Drops whatever the cell held, including records attached to a formula. If a position occurs
    // twice, the later record wins.
    cell = {std::move(record)};
    return cell;
}

/// A run is a row, a first column, a format and a value for each cell, and a last column.
void Sheet::addCellRun(const Record& run, Type single, int valueSize) {
    const int cellSize = 2 + valueSize;
    int column = run.wordAt(2);
    // The extra 2 keeps the loop off the last column at the end. A run of two blanks has 10 bytes:
    // offsets 4 and 6 pass, 8 does not. The bytes copied begin with the format, so the new record
    // has the layout of a single cell.
    for (qsizetype offset = formatOffset; offset + cellSize + 2 <= run.data.size(); offset += cellSize) {
        addCell(Record{single}.words({run.wordAt(0), column++}).bytes(run.data.sliced(offset, cellSize)));
    }
}

Sheet::Content Sheet::content(Position position, const std::vector<QString>& sharedStrings) const {
    const auto found = cells_.find(position);
    if (found == cells_.end()) return {};
    const Record& record = found->second.front();
    switch (record.type) {
        case Type::Number: return record.realAt(valueOffset);
        case Type::PackedNumber: return unpacked(record.dwordAt(valueOffset));
        case Type::Formula: return storedResult(found->second);
        case Type::Label:
        case Type::RichLabel: return readString(found->second, valueOffset);
        case Type::SharedLabel:
            // The index comes from the file, so it is checked before use.
            if (record.dwordAt(valueOffset) >= sharedStrings.size()) damaged();
            return sharedStrings[record.dwordAt(valueOffset)];
        default: return {};
    }
}

int Sheet::formatAt(Position position) const {
    constexpr int rowHasFormat = 0x80;
    if (const auto cell = cells_.find(position); cell != cells_.end()) return cell->second.front().wordAt(formatOffset);
    // A row's format counts only if its flag is set; the index is in the low 12 bits of the word.
    if (const auto row = rows_.find(position.row); row != rows_.end() && (row->second.wordAt(12) & rowHasFormat)) {
        return row->second.wordAt(14) & 0x0FFF;
    }
    const auto columns = std::ranges::find_if(others_, [&](const Record& record) {
        return record.type == Type::ColumnInfo && record.wordAt(0) <= position.column &&
               position.column <= record.wordAt(2);
    });
    return columns == others_.end() ? defaultFormat : columns->wordAt(6);
}

void Sheet::set(Position position, const Content& content, int format) {
    if (position.row < 0 || position.row >= rowLimit || position.column < 0 || position.column >= columnLimit) {
        throw Fault("ячейка лежит за пределами листа.");
    }
    // Built before anything is changed, so a text that is too long leaves the sheet as it was.
    Record record = cellRecord(position, content, format);
    if (cells_.contains(position)) {
        // Must come before addCell, which would discard the shared definition with the old cell.
        releaseSharedFormula(position);
    } else {
        growToHold(position);
    }
    addCell(std::move(record));
}

/// The first cell of a filled-down formula holds the definition for all; before it is overwritten, the next takes over.
void Sheet::releaseSharedFormula(Position position) {
    const auto anchor = anchorOf(cells_[position].front());
    if (!anchor || !cells_.contains(*anchor)) return;
    std::vector<Position> users;
    for (const auto& [other, cell] : cells_) {
        if (other != position && anchorOf(cell.front()) == anchor) users.push_back(other);
    }
    if (users.empty()) return;

    const Cell& holder = cells_[*anchor];
    const auto found = std::ranges::find(holder, Type::SharedFormula, &Record::type);
    // Array and table formulas can't be handed on like a shared one, so any cell of theirs is
    // refused while others depend on the same anchor.
    if (found == holder.end()) throw Fault("заполняемая ячейка входит в формулу массива. Удалите эту формулу.");
    // The definition stays where it is if a mere user of it is overwritten.
    if (position != *anchor) return;

    // The users are in row and column order, so the first becomes the new anchor. If B2 is filled
    // down to B4 and B2 is overwritten, B3 takes the definition, and B3 and B4 then refer to row
    // 2, column 1, from 0. The position itself is not among the users, so inserting here leaves
    // the found record in place.
    Cell& heir = cells_[users.front()];
    heir.insert(heir.begin() + 1, *found);
    for (Position user : users) {
        cells_[user].front().setWord(tokensOffset + 1, users.front().row);
        cells_[user].front().setWord(tokensOffset + 3, users.front().column);
    }
}

/// The sheet and each row record state the range that they use, its end exclusive.
void Sheet::growToHold(Position position) {
    const auto widenColumns = [&](Record& record, int offset) {
        record.setWord(offset, std::min(record.wordAt(offset), position.column));
        record.setWord(offset + 2, std::max(record.wordAt(offset + 2), position.column + 1));
    };
    if (const auto row = rows_.find(position.row); row != rows_.end()) widenColumns(row->second, 2);
    if (const auto range = std::ranges::find(others_, Type::Dimensions, &Record::type); range != others_.end()) {
        range->setDword(0, std::min<std::uint32_t>(range->dwordAt(0), position.row));
        range->setDword(4, std::max<std::uint32_t>(range->dwordAt(4), position.row + 1));
        widenColumns(*range, 8);
    }
}

Substream Sheet::records() const {
    const auto table = others_.begin() + static_cast<std::ptrdiff_t>(tableAt_);
    Substream records(others_.begin(), table);
    appendCellTable(records);
    records.insert(records.end(), table, others_.end());
    return records;
}

/// In blocks of 32 rows: their row records, then their cells.
void Sheet::appendCellTable(Substream& records) const {
    constexpr int blockRows = 32;
    auto row = rows_.begin();
    auto cell = cells_.begin();
    // Both iterators only move forward, and an empty block adds nothing. The first pass takes rows
    // 0 to 31, the next 32 to 63, until both maps are used up.
    for (int end = blockRows; row != rows_.end() || cell != cells_.end(); end += blockRows) {
        for (; row != rows_.end() && row->first < end; ++row) records.push_back(row->second);
        for (; cell != cells_.end() && cell->first.row < end; ++cell) appendCell(records, cell->second);
    }
}

}  // namespace ezu::biff
