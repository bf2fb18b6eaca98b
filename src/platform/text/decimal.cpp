/*
 * Calculates with decimals held as a 128-bit count of units and a scale. Sums and comparisons
 * first bring both sides to the wider scale, products add the scales, and quotients are rounded to
 * the places asked for. Arithmetic that leaves the range throws a Failure, while unreadable text
 * gives an empty optional. Doubles are converted through their decimal text in both directions.
 */
#include "platform/text/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "platform/text/failure.h"

namespace ezu {
namespace {

using Units = Decimal::Units;

constexpr int maxDigits = 38;
/// Parsed fractions are rounded here, so that any two stored numbers can still be brought to one scale.
constexpr int maxParsedScale = 18;

[[noreturn]] void overflow() {
    throw Failure("Число слишком велико для расчета. Проверьте исходные данные.");
}

// The exponent must not be negative. The table ends at 38 because the next power no longer fits in
// 128 bits.
Units powerOfTen(int exponent) {
    static constexpr auto powers = [] {
        std::array<Units, maxDigits + 1> table{1};
        for (size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
        return table;
    }();
    if (exponent > maxDigits) overflow();
    return powers[exponent];
}

Units product(Units left, Units right) {
    Units result = 0;
    if (__builtin_mul_overflow(left, right, &result)) overflow();
    return result;
}

Units magnitude(Units value) {
    return value < 0 ? -value : value;
}

// The remainder is compared with what is left of the divisor, as doubling it could overflow. For
// 125 / 10 both are 5, so 12 becomes 13.
Units roundedQuotient(Units dividend, Units divisor) {
    const Units remainder = magnitude(dividend % divisor);
    if (remainder < magnitude(divisor) - remainder) return dividend / divisor;
    // The direction comes from the operands, because the quotient may be 0 and have no sign: -5 /
    // 10 gives -1.
    return dividend / divisor + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

/// Takes a sign, digits and a fraction off the front of `text`.
struct Mantissa {
    Units units = 0;
    int scale = 0;
    bool valid = false;

    // Reads "12.50" as 1250 units with scale 2 and leaves the rest in `text`. At least one digit
    // is needed, so "-" or "." alone is not valid.
    explicit Mantissa(std::string_view& text) {
        const bool negative = text.starts_with('-');
        if (negative || text.starts_with('+')) text.remove_prefix(1);
        bool inFraction = false;
        for (; !text.empty(); text.remove_prefix(1)) {
            if (text.front() == '.' && !inFraction) {
                inFraction = true;
            } else if (!isDigit(text.front())) {
                // At 10^37 there are 38 digits already, and one more makes the number invalid.
                // Leading zeros do not count.
                break;
            } else if (units >= powerOfTen(maxDigits - 1)) {
                valid = false;
                return;
            } else {
                units = units * 10 + (text.front() - '0');
                scale += inFraction ? 1 : 0;
                valid = true;
            }
        }
        if (negative) units = -units;
    }

    // "1.2E+3" has 12 units, scale 1 and exponent 3, so places is -2 and the result is 12 * 100.
    // "1.5E-2" has places 3 and gives 0.015.
    std::optional<Decimal> timesTenTo(int exponent) const {
        if (!valid) return std::nullopt;
        const int places = scale - exponent;
        if (places > maxDigits) return Decimal();
        if (places >= 0) return Decimal::fromUnits(units, places).rounded(maxParsedScale);
        Units whole = 0;
        // The range is checked first, since `powerOfTen` would throw where the caller expects an
        // empty result.
        if (-places > maxDigits || __builtin_mul_overflow(units, powerOfTen(-places), &whole)) return std::nullopt;
        return Decimal::fromUnits(whole, 0);
    }
};

std::string_view withoutOuterBlanks(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    text = withoutOuterBlanks(text);
    const Mantissa mantissa(text);
    if (text.empty()) return mantissa.timesTenTo(0);

    if (text.front() != 'E' && text.front() != 'e') return std::nullopt;
    // `from_chars` accepts a minus but no plus, so the plus is skipped here.
    text.remove_prefix(text.substr(1).starts_with('+') ? 2 : 1);
    std::int16_t exponent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exponent);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return mantissa.timesTenTo(exponent);
}

// An exponent is not read: "1E3" gives 1. A number with too many digits gives 0.
Decimal Decimal::leadingNumber(const QString& text) {
    const std::string bytes = text.toStdString();
    std::string_view rest = withoutOuterBlanks(bytes);
    return Mantissa(rest).timesTenTo(0).value_or(Decimal());
}

// Fifteen digits drop the binary noise, so 0.1 + 0.2 arrives as 0.3. Infinity and NaN do not parse
// and end in the Failure.
Decimal Decimal::fromDouble(double value) {
    const auto number = parse(QByteArray::number(value, 'g', std::numeric_limits<double>::digits10).toStdString());
    if (!number) overflow();
    return *number;
}

Decimal Decimal::rounded(int decimals) const {
    if (scale_ <= decimals) return *this;
    return fromUnits(roundedQuotient(units_, powerOfTen(scale_ - decimals)), decimals);
}

Decimal Decimal::truncated() const {
    return fromUnits(units_ / powerOfTen(scale_), 0);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int decimals) const {
    if (divisor.isZero()) throw Failure("Деление на ноль. Проверьте исходные данные.");
    const int scale = std::max(scale_, divisor.scale_);
    // The dividend gets `decimals` more places than the divisor, so the whole quotient already
    // counts units of the result: 1.5 / 0.25 to one decimal is 1500 / 25 = 60, or 6.0.
    return fromUnits(roundedQuotient(unitsAt(scale + decimals), divisor.unitsAt(scale)), decimals);
}

// Digits are collected from the last to the first and reversed at the end. For 0.05, "5" is filled
// to "500", becomes "50.0" and then "0.05". The sign is that of the rounded units, so -0.001 at
// two places is "0.00".
std::string Decimal::digits(int decimals) const {
    const Units units = rounded(decimals).unitsAt(decimals);
    std::string text;
    Units rest = magnitude(units);
    // Dividing 128 bits is slow, and nearly every number fits in 64.
    for (; rest > std::numeric_limits<std::uint64_t>::max(); rest /= 10) text += static_cast<char>('0' + rest % 10);
    for (auto low = static_cast<std::uint64_t>(rest); low != 0; low /= 10) text += static_cast<char>('0' + low % 10);
    if (std::ssize(text) <= decimals) text.resize(decimals + 1, '0');
    if (decimals > 0) text.insert(decimals, 1, '.');
    if (units < 0) text += '-';
    std::ranges::reverse(text);
    return text;
}

int Decimal::toInt() const {
    const Units whole = rounded().units_;
    if (magnitude(whole) > std::numeric_limits<int>::max()) overflow();
    return static_cast<int>(whole);
}

double Decimal::toDouble() const {
    return QByteArray::fromStdString(digits(scale_)).toDouble();
}

// `widerScale` must not be below `scale_`. Widening can overflow, so even a comparison may throw.
Units Decimal::unitsAt(int widerScale) const {
    return widerScale == scale_ ? units_ : product(units_, powerOfTen(widerScale - scale_));
}

Decimal& Decimal::operator+=(const Decimal& other) {
    const int scale = std::max(scale_, other.scale_);
    Units sum = 0;
    if (__builtin_add_overflow(unitsAt(scale), other.unitsAt(scale), &sum)) overflow();
    return *this = fromUnits(sum, scale);
}

// Nothing is rounded: 1.5 * 0.25 is 375 units at scale 3. Long chains of products need `rounded`
// in between to stay in range.
Decimal operator*(const Decimal& left, const Decimal& right) {
    return Decimal::fromUnits(product(left.units_, right.units_), left.scale_ + right.scale_);
}

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right) {
    const int scale = std::max(left.scale_, right.scale_);
    return left.unitsAt(scale) <=> right.unitsAt(scale);
}

std::ostream& operator<<(std::ostream& stream, const Decimal& number) {
    return stream << number.digits(number.scale_);
}

// Receives the literal as it is spelled, so 1.3 never passes through a double. Digit separators
// are removed, and a leading minus is applied afterwards by the unary operator.
Decimal operator""_d(const char* digits) {
    std::string text = digits;
    std::erase(text, '\'');
    return Decimal::parse(text).value();
}

}  // namespace ezu
