#pragma once

#include <QString>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ezu {

/// The name of a column, without regard to letter case. Cheap to copy and to compare.
class FieldName {
public:
    constexpr FieldName() = default;
    constexpr FieldName(std::string_view name) {
        for (size_t i = 0; i < name.size() && i + 1 < letters_.size(); ++i) {
            letters_[i] = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        }
    }
    constexpr FieldName(const char* name) : FieldName(std::string_view(name)) {}
    FieldName(const std::string& name) : FieldName(std::string_view(name)) {}
    FieldName(const QString& name) : FieldName(name.toStdString()) {}

    /// In lower case.
    constexpr std::string_view view() const { return letters_.data(); }
    QString text() const { return QString::fromLatin1(letters_.data()); }
    constexpr bool isEmpty() const { return letters_[0] == 0; }
    /// Evenly spread in its highest bits.
    constexpr std::uint64_t hash() const {
        constexpr std::uint64_t goldenRatio = 0x9E3779B97F4A7C15;
        const auto [head, tail] = std::bit_cast<std::array<std::uint64_t, 2>>(letters_);
        return (std::rotl(head * goldenRatio, 32) ^ tail) * goldenRatio;
    }

    friend constexpr auto operator<=>(const FieldName&, const FieldName&) = default;

private:
    std::array<char, 16> letters_{};
};

using FieldList = std::vector<FieldName>;

FieldList operator+(FieldList first, const FieldList& second);
FieldList without(FieldList fields, const FieldList& leftOut);
bool contains(const FieldList& fields, FieldName field);
/// The names in a text that separates them by blanks or line breaks, for long lists.
FieldList fieldsNamed(std::string_view names);

}  // namespace ezu
