/*
 * Turns the bytes of one column within a table record into text, numbers, dates and truth values,
 * and back. Each read or write starts at `record + offset`, and `letter` decides whether a number
 * lies there as little-endian binary or as written digits. Numbers in digits try a quick parser
 * first and the full one when it gives up. Writing a number can fail, and then the record keeps
 * its old bytes.
 */
#include "platform/table/column.h"

#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace ezu {
namespace {

constexpr int currencyDecimals = 4;
constexpr double largestDouble = 1e20;

// Text of blanks alone finds no position; the minimum turns that into the text's end, since
// `substr` throws beyond it, and the result is empty.
std::string_view withoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

/// Blanks, then digits with or without a point: nearly every stored number, and much quicker than the full parser.
std::optional<Decimal> plainNumber(std::string_view text) {
    // Eighteen nines still fit a signed 64-bit number, so `units` cannot overflow below. A point
    // counts towards the length too.
    constexpr size_t digitsIn64Bits = 18;
    text = withoutLeadingBlanks(text);
    if (text.size() > digitsIn64Bits) return std::nullopt;
    std::int64_t units = 0;
    int scale = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            units = units * 10 + (text[i] - '0');
        } else if (text[i] == '.' && scale == 0) {
            // The digits after the point: "12.50" gives scale 2 and 1250 units. Signs and a second
            // point are left to the full parser.
            scale = static_cast<int>(text.size() - i - 1);
        } else {
            return std::nullopt;
        }
    }
    // A blank field comes here with nothing read and counts as zero.
    return Decimal::fromUnits(units, scale);
}

/// Other programs also pad with zero bytes and write a decimal comma.
std::optional<Decimal> writtenNumber(std::string_view stored) {
    if (const auto plain = plainNumber(stored)) return plain;
    std::string text(stored);
    std::ranges::replace(text, '\0', ' ');
    std::ranges::replace(text, ',', '.');
    // A field of zero bytes alone is blank by now and is zero too.
    return text.find_first_not_of(' ') == std::string::npos ? Decimal() : Decimal::parse(text);
}

std::optional<Decimal> doubleNumber(const char* bytes) {
    const auto value = qFromLittleEndian<double>(bytes);
    // NaN fails this comparison as well, so it gives no number, like infinity.
    return std::abs(value) < largestDouble ? std::optional(Decimal::fromDouble(value)) : std::nullopt;
}

template <typename Whole>
bool writeUnits(char* bytes, const Decimal& number, int decimals) {
    std::string digits = number.digits(decimals);
    // Without its point the number is a count of its smallest units: 12.5000 becomes 125000. What
    // `Whole` cannot hold is refused before a byte is written.
    std::erase(digits, '.');
    Whole units = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), units).ec != std::errc()) return false;
    qToLittleEndian(units, bytes);
    return true;
}

/// Other programs write a month or day below 10 with a leading blank: "2020 1 1".
int wholeNumber(std::string_view digits) {
    digits = withoutLeadingBlanks(digits);
    int number = 0;
    // Without digits the number stays 0, so a blank date becomes an invalid `QDate`.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

}  // namespace

QString StoredColumn::readText(const char* record) const {
    const QByteArrayView bytes(record + offset, size);
    QString text = decode(bytes, page);
    if (bytes.contains('\0')) text.replace(QChar::Null, QChar::Space);
    return text;
}

std::optional<Decimal> StoredColumn::readNumber(const char* record) const {
    const char* bytes = record + offset;
    switch (letter) {
        case Integer: return Decimal(qFromLittleEndian<qint32>(bytes));
        case Currency: return Decimal::fromUnits(qFromLittleEndian<qint64>(bytes), currencyDecimals);
        case Double: return doubleNumber(bytes);
        default: return writtenNumber(std::string_view(bytes, size));
    }
}

QDate StoredColumn::readDate(const char* record) const {
    const std::string_view digits(record + offset, size);
    return {wholeNumber(digits.substr(0, 4)), wholeNumber(digits.substr(4, 2)), wholeNumber(digits.substr(6, 2))};
}

bool StoredColumn::readLogical(const char* record) const {
    return std::string_view("TtYy").find(record[offset]) != std::string_view::npos;
}

void StoredColumn::writeText(char* record, const QString& text) const {
    const QByteArray bytes = encode(QStringView(text).left(size), page);
    std::fill(std::ranges::copy(bytes, record + offset).out, record + offset + size, ' ');
}

bool StoredColumn::writeNumber(char* record, const Decimal& number) const {
    char* bytes = record + offset;
    if (letter == Integer) return writeUnits<qint32>(bytes, number, 0);
    if (letter == Currency) return writeUnits<qint64>(bytes, number, currencyDecimals);
    const std::string digits = number.digits(decimals);
    // The point and a minus take room too: "-12.50" needs a width of 6.
    if (std::ssize(digits) > width) return false;
    if (letter == Double) {
        qToLittleEndian(number.rounded(decimals).toDouble(), bytes);
    } else {
        // Right-aligned: "12.50" in 8 bytes gets three blanks before it.
        std::ranges::copy(digits, std::fill_n(bytes, size - digits.size(), ' '));
    }
    return true;
}

void StoredColumn::writeDate(char* record, QDate date) const {
    // An invalid date gives empty text, which fills the field with blanks.
    writeText(record, date.toString(u"yyyyMMdd"));
}

void StoredColumn::writeLogical(char* record, bool truth) const {
    record[offset] = truth ? 'T' : 'F';
}

// Compares what gives the stored bytes their meaning: the code page matters for text alone, letter
// and decimals for the other known types. `width` is left out.
bool StoredColumn::isStoredLike(const StoredColumn& other) const {
    if (type != other.type || size != other.size) return false;
    if (type == FieldType::Text) return page == other.page;
    return type == FieldType::Other || (letter == other.letter && decimals == other.decimals);
}

FieldType typeOf(const Value& value) {
    if (std::holds_alternative<QString>(value)) return FieldType::Text;
    if (std::holds_alternative<Decimal>(value)) return FieldType::Number;
    // Whatever is none of the three types above counts as logical, so a new alternative of `Value`
    // needs its own test before this.
    return std::holds_alternative<QDate>(value) ? FieldType::Date : FieldType::Logical;
}

}  // namespace ezu
