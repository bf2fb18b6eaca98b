#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/table/field_name.h"
#include "platform/text/decimal.h"

namespace ezu {

/// What a field holds: a text, a number, a date (the invalid QDate is the empty date) or a truth value.
using Value = std::variant<QString, Decimal, QDate, bool>;

/// `Other` is a column of a foreign file that we carry along without reading it.
enum class FieldType { Text, Number, Date, Logical, Other };

struct Field {
    FieldName name;
    FieldType type = FieldType::Text;
    int width = 0;
    int decimals = 0;
};

/// The columns of a table, in order: `Schema().text("n4", 2).numbers(volumeFields(), 14, 2)`.
/// A name that is given twice or is longer than ten characters, a width outside 1 to 255 and a 256th column are
/// Failures that say which.
class Schema {
public:
    Schema& text(FieldName name, int width);
    Schema& number(FieldName name, int width, int decimals = 0);
    Schema& texts(const FieldList& names, int width);
    Schema& numbers(const FieldList& names, int width, int decimals = 0);
    Schema& date(FieldName name);
    Schema& logical(FieldName name);
    Schema& add(const Field& field);
    Schema& add(const Schema& other);

    const std::vector<Field>& fields() const { return fields_; }
    FieldList names() const;
    FieldList numberNames() const;
    /// Null when there is no such column.
    const Field* find(FieldName name) const;
    bool has(FieldName name) const { return find(name) != nullptr; }
    /// These columns only, in this order.
    Schema only(const FieldList& names) const;

private:
    static constexpr int slotBits = 10;

    /// The slot that holds this name, or else the free one where it would go.
    size_t slotOf(FieldName name) const;

    std::vector<Field> fields_;
    /// A hash table of field numbers, counted from 1; 0 is a free slot.
    std::array<std::uint8_t, 1 << slotBits> slots_{};
};

}  // namespace ezu
