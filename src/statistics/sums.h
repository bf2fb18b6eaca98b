#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/table/record.h"

namespace ezu::statistics {

/// The figures of one line of a statement, in the order of its columns.
template <size_t count>
struct Measures {
    std::array<Decimal, count> values{};

    Measures& operator+=(const Measures& other) {
        for (size_t i = 0; i < count; ++i) values[i] += other.values[i];
        return *this;
    }
    friend bool operator==(const Measures&, const Measures&) = default;

    /// As many of them as there are columns.
    void writeTo(const Record& row, const FieldList& columns) const {
        for (size_t i = 0; i < columns.size(); ++i) row.set(columns[i], values.at(i));
    }
};

/// Three one-letter codes that are summed apart.
struct Codes {
    std::array<char16_t, 3> letters;

    /// By the text's first letter; nothing for any other.
    std::optional<size_t> indexOf(const QString& text) const {
        for (size_t i = 0; i < letters.size(); ++i) {
            if (text.startsWith(letters[i])) return i;
        }
        return std::nullopt;
    }
    QString operator[](size_t index) const { return QChar(letters[index]); }
};

/// As `kateg` holds them.
enum Category : size_t { AllPatients, Adults, Children };
inline constexpr Codes categories{{u' ', u'В', u'Д'}};

template <size_t count>
using ByCategory = std::array<Measures<count>, 3>;

}  // namespace ezu::statistics
