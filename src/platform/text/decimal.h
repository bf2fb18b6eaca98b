#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ezu {

/// An exact decimal number of up to 38 digits. Halves round away from zero; an overflow is a Failure.
class Decimal {
public:
    using Units = __int128;

    constexpr Decimal() = default;
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) constexpr Decimal(Integer whole) : units_(whole) {}

    /// `units` counted in the last of `scale` decimal places: fromUnits(1250, 2) is 12.50.
    static constexpr Decimal fromUnits(Units units, int scale) {
        Decimal number;
        number.units_ = units;
        number.scale_ = scale;
        return number;
    }
    /// A whole text such as " -12.5 " or "1.2E+3"; nothing when it is blank or holds anything else.
    static std::optional<Decimal> parse(std::string_view text);
    /// The number that a text begins with, 0 without one: "12,5" is 12.
    static Decimal leadingNumber(const QString& text);
    /// For file formats that store binary fractions: the value at 15 significant digits, as spreadsheets show it.
    static Decimal fromDouble(double value);

    Decimal rounded(int decimals = 0) const;
    Decimal truncated() const;
    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    /// The quotient rounded to `decimals`. To compare a ratio, cross-multiply instead.
    Decimal dividedBy(const Decimal& divisor, int decimals) const;
    bool isZero() const { return units_ == 0; }

    /// Rounded to `decimals` places, without blanks: "-12.50".
    std::string digits(int decimals) const;
    QString text(int decimals) const { return QString::fromStdString(digits(decimals)); }
    /// Aligned right in `width` characters; a number that needs more gets more.
    QString text(int width, int decimals) const { return text(decimals).rightJustified(width); }
    int toInt() const;
    double toDouble() const;

    Decimal operator-() const { return fromUnits(-units_, scale_); }
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other) { return *this += -other; }
    friend Decimal operator+(Decimal left, const Decimal& right) { return left += right; }
    friend Decimal operator-(Decimal left, const Decimal& right) { return left -= right; }
    friend Decimal operator*(const Decimal& left, const Decimal& right);
    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);
    friend bool operator==(const Decimal& left, const Decimal& right) { return (left <=> right) == 0; }
    friend std::ostream& operator<<(std::ostream& stream, const Decimal& number);

private:
    Units unitsAt(int widerScale) const;

    Units units_ = 0;
    int scale_ = 0;
};

/// An exact literal: 1.3_d.
Decimal operator""_d(const char* digits);

}  // namespace ezu
