#pragma once

#include <functional>
#include <optional>

#include "platform/table/table.h"
#include "platform/text/dates.h"

namespace ezu {

/// What a box shows, and where typed text goes.
struct Binding {
    /// Type, width and decimals; the name is empty unless the value is a table's field.
    Field shape;
    /// Nothing when there is no record to show: the box is then empty and takes no input.
    std::function<std::optional<Value>()> read;
    /// Empty for a read-only box.
    std::function<void(const Value&)> write;

    Binding readOnly() const { return {shape, read}; }
};

/// A field of the table's first record, which is how buffers and the settings record are shown.
Binding boundTo(const Table& table, FieldName field);
/// A field of whichever record of `table` the function gives at the time.
Binding boundTo(const Table& table, FieldName field, const std::function<Record()>& record);
/// A variable, which typing leaves padded to `width`.
Binding boundTo(QString& variable, int width);
Binding boundTo(Decimal& variable, int width, int decimals);
/// Read-only values, worked out at every refresh. `width` only sizes the box.
Binding showingText(const std::function<QString()>& text, int width);
Binding showingNumber(const std::function<Decimal()>& number, int width, int decimals);

QString shownText(const Value& value, const Field& shape, YearDigits years);

/// What the user has typed, as a value for `shape`; nothing when it is of another kind or too wide. A number may
/// have a comma for its point, and an empty box is zero.
std::optional<Value> typedValue(const QString& text, const Field& shape);

/// Tells the user what `typedValue` would have taken.
QString inputHint(const Field& shape);

}  // namespace ezu
