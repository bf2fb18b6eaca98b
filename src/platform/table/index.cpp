/*
 * Keeps a sorted list of byte strings, one for each entered record, and answers look-ups by
 * comparing bytes. An entry holds the key fields at fixed widths and then the record's id, so
 * equal keys stand in id order. Changes are only noted at first: withdraw() takes out an outdated
 * entry, and the next find() or findAll() calls catchUp() to enter withdrawn and appended records.
 * After reset() that same call builds everything anew.
 */
#include "platform/table/index.h"

#include <QtEndian>
#include <algorithm>

#include "platform/table/table_data.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

constexpr char lastByte = '\xFF';

/// How a value compares with what was written for it, when its column cannot hold it as it is.
using Fit = std::strong_ordering;

// The highest byte comes first, so comparing bytes orders unsigned numbers: 1 ends in 00 01 and
// 256 in 01 00.
template <typename Whole>
void appendBigEndian(std::string& key, Whole number) {
    key.resize(key.size() + sizeof number);
    qToBigEndian(number, key.data() + key.size() - sizeof number);
}

// Pads with spaces to `width`. With a width of 3, "abcd" writes "abc" and is greater than it,
// while "abc " is equal because trailing spaces do not count.
Fit appendText(std::string& key, QStringView text, int width) {
    const QByteArray bytes = encode(text.left(width), CodePage::Windows1251);
    key.append(bytes.constData(), bytes.size()).append(width - bytes.size(), ' ');
    const bool cut = std::ranges::any_of(text.mid(width), [](QChar character) { return character != ' '; });
    return cut ? Fit::greater : Fit::equal;
}

/// Digits filled with zeros to one length; a negative number's are inverted, since more of them means less.
Fit appendNumber(std::string& key, const Decimal& number, const StoredColumn& column) {
    const size_t length = column.width + column.decimals + 1;
    const Decimal rounded = number.rounded(column.decimals);
    // Tested after rounding, so that a small negative number that rounds to zero gets the same key
    // as zero.
    const bool negative = rounded < 0;
    std::string digits = rounded.abs().digits(column.decimals);
    if (digits.size() > length) digits.assign(length, '9');
    digits.insert(0, length - digits.size(), '0');
    // The sign byte puts negative numbers first. Among them -2 sorts before -1, because the
    // inverted '2' is 0xCD and the inverted '1' is 0xCE.
    key += negative ? '0' : '1';
    for (const char digit : digits) key += negative ? static_cast<char>(~digit) : digit;
    // With one decimal, 1.24 is written as 1.2 and is greater than it; 1.26 is written as 1.3 and
    // is less.
    return number <=> rounded;
}

Fit appendValue(std::string& key, const Value& value, const StoredColumn& column) {
    if (const auto* text = std::get_if<QString>(&value)) return appendText(key, *text, column.width);
    if (const auto* number = std::get_if<Decimal>(&value)) return appendNumber(key, *number, column);
    if (const auto* date = std::get_if<QDate>(&value)) {
        appendBigEndian<quint32>(key, date->isValid() ? date->toJulianDay() : 0);
    } else {
        key += std::get<bool>(value) ? 'T' : 'F';
    }
    return Fit::equal;
}

RecordId idOf(std::string_view entry) {
    return entry.empty() ? 0 : qFromBigEndian<RecordId>(entry.data() + entry.size() - sizeof(RecordId));
}

}  // namespace

Index::Index(const TableData& table, const FieldList& fields) : table_(table), fields_(fields) {
    build();
}

// catchUp() has to come first, because sought() needs columns_, which reset() empties. Nearest
// accepts whatever entry stands at or after the place; the other modes want one that begins with
// the key.
RecordId Index::find(const Key& key, Match match) {
    catchUp();
    const auto [start, possible] = sought(key, match);
    const std::string_view entry = entries_.at(entries_.lowerBound(start));
    return match == Match::Nearest || (possible && entry.starts_with(start)) ? idOf(entry) : 0;
}

std::vector<RecordId> Index::findAll(const Key& key) {
    catchUp();
    const auto [start, possible] = sought(key, Match::Exact);
    std::vector<RecordId> ids;
    for (auto place = entries_.lowerBound(start); possible; place = entries_.next(place)) {
        const std::string_view entry = entries_.at(place);
        if (entry.empty() || !entry.starts_with(start)) break;
        ids.push_back(idOf(entry));
    }
    return ids;
}

Index::Sought Index::sought(const Key& key, Match match) const {
    if (key.size() > columns_.size()) {
        throw Failure("Ключ поиска длиннее индекса таблицы " + table_.format().tableName() + ".");
    }
    std::string start;
    for (size_t i = 0; i < key.size(); ++i) {
        const StoredColumn& column = columns_[i];
        table_.format().requireType(column, typeOf(key[i]));
        // A prefix is written without padding: for "ab" in a column of 10, Exact seeks "ab" and
        // eight spaces, Prefix just "ab". Only the last part of the key can be one.
        const auto* prefix = match != Match::Exact && i + 1 == key.size() ? std::get_if<QString>(&key[i]) : nullptr;
        const Fit fit = prefix ? appendText(start, *prefix, std::min<int>(prefix->size(), column.width))
                               : appendValue(start, key[i], column);
        if (fit == Fit::equal) continue;
        // A whole entry's length of the highest byte moves the place behind all entries that begin
        // with `start`. For Fit::less, `start` itself is already the right place.
        if (fit == Fit::greater) start.append(entries_.at({}).size(), lastByte);
        return {start, false};
    }
    return {std::move(start)};
}

// Compares just the overlap: 5 bytes written at 10 and a column of 8 at 12 share bytes 12 to 14.
// Rewriting the same bytes affects nothing.
bool Index::isAffected(const char* record, int offset, QByteArrayView bytes) const {
    return std::ranges::any_of(columns_, [&](const StoredColumn& column) {
        const int from = std::max(offset, column.offset);
        const int to = std::min<int>(offset + bytes.size(), column.offset + column.size);
        return from < to && !std::equal(record + from, record + to, bytes.data() + (from - offset));
    });
}

void Index::withdraw(int position) {
    const RecordId id = table_.ids()[position];
    // The entry is found by rebuilding it from the record, so the old bytes must still be there. A
    // record that is not entered yet, or is already withdrawn, has no entry to erase.
    if (id <= lastEntered_ && withdrawn_.insert(id).second) entries_.erase(entryOf(position));
}

void Index::reset() {
    columns_.clear();
    entries_ = {};
    lastEntered_ = 0;
    withdrawn_.clear();
}

void Index::appendEntry(std::string& entries, int position) const {
    const char* record = table_.bytesAt(position);
    for (const StoredColumn& column : columns_) {
        if (column.type == FieldType::Text && column.page == CodePage::Windows1251) {
            entries.append(record + column.offset, column.size);
            // Zero bytes become spaces to match the padding that appendText() gives a search key.
            std::replace(entries.end() - column.size, entries.end(), '\0', ' ');
        } else {
            appendValue(entries, table_.format().read(record, column), column);
        }
    }
    appendBigEndian(entries, table_.ids()[position]);
}

std::string Index::entryOf(int position) const {
    std::string entry;
    appendEntry(entry, position);
    return entry;
}

void Index::catchUp() {
    if (entries_.isEmpty()) return build();
    for (; !withdrawn_.empty(); withdrawn_.erase(withdrawn_.begin())) {
        // A withdrawn record that has since been removed has no position and gets no entry.
        const int position = table_.positionOf(*withdrawn_.begin());
        if (position >= 0) entries_.insert(entryOf(position));
    }
    const auto& ids = table_.ids();
    // Ids grow with position, so the new records are at the end. If lastEntered_ is 7 and the ids
    // end in 5, 7, 9, 10, the walk back stops at 9, and 9 and 10 are entered.
    int position = table_.size();
    while (position > 0 && ids[position - 1] > lastEntered_) --position;
    for (; position < table_.size(); lastEntered_ = ids[position++]) entries_.insert(entryOf(position));
}

void Index::build() {
    reset();
    for (const FieldName field : fields_) columns_.push_back(table_.format().column(field));
    if (table_.size() == 0) return;
    std::string unsorted;
    for (int position = 0; position < table_.size(); ++position) appendEntry(unsorted, position);
    // All entries have the same length, so the division gives the size of one. The return above
    // keeps it from dividing by zero.
    entries_ = SortedEntries(unsorted.size() / table_.size(), unsorted);
    lastEntered_ = table_.ids().back();
}

}  // namespace ezu
