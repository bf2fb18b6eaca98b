/*
 * Joins table fields and program variables to boxes, and turns values into shown text and typed
 * text back into values. The bindings made here hold functions, not values, so each read asks the
 * table or variable anew. `typedValue` checks typed text against the field's shape and gives the
 * kind of value that the matching `write` expects.
 */
#include "platform/ui/binding.h"

#include <QRegularExpression>

#include "platform/text/text.h"

namespace ezu {
namespace {

std::optional<Value> typedNumber(QString text, const Field& shape) {
    static const QRegularExpression plainNumber(R"(^[-+]?(\d{1,20}\.?\d{0,15}|\.\d{1,15})$)");
    text = text.trimmed().replace(',', '.');
    if (text.isEmpty()) return Decimal();
    const auto number = plainNumber.match(text).hasMatch() ? Decimal::parse(text.toStdString()) : std::nullopt;
    // The width is measured on the number as it will show, not as typed: with width 6 and 2
    // decimals, `999,5` becomes `999.50` and fits, while `1234,5` becomes `1234.50`, seven
    // characters, and is refused.
    if (!number || number->text(shape.decimals).size() > shape.width) return std::nullopt;
    return number->rounded(shape.decimals);
}

}  // namespace

Binding boundTo(const Table& table, FieldName field) {
    return boundTo(table, field, [&table] { return table.first(); });
}

Binding boundTo(const Table& table, FieldName field, const std::function<Record()>& record) {
    table.require({field});
    // `record` is called at each read and write, so the box follows its caller to another record.
    const auto read = [=]() -> std::optional<Value> {
        const Record shown = record();
        if (!shown) return std::nullopt;
        return shown.value(field);
    };
    return {*table.schema().find(field), read, [=](const Value& value) { record().set(field, value); }};
}

Binding boundTo(QString& variable, int width) {
    Binding binding = showingText([&variable] { return variable; }, width);
    // The variable is held by reference and must outlive the binding. `std::get` throws on a value
    // of another type.
    binding.write = [&variable](const Value& value) { variable = std::get<QString>(value); };
    return binding;
}

Binding boundTo(Decimal& variable, int width, int decimals) {
    Binding binding = showingNumber([&variable] { return variable; }, width, decimals);
    binding.write = [&variable](const Value& value) { variable = std::get<Decimal>(value); };
    return binding;
}

Binding showingText(const std::function<QString()>& text, int width) {
    return {{{}, FieldType::Text, width}, [text] { return Value(text()); }};
}

Binding showingNumber(const std::function<Decimal()>& number, int width, int decimals) {
    return {{{}, FieldType::Number, width, decimals}, [number] { return Value(number()); }};
}

QString shownText(const Value& value, const Field& shape, YearDigits years) {
    if (const auto* text = std::get_if<QString>(&value)) return trimmedRight(*text);
    if (const auto* number = std::get_if<Decimal>(&value)) return number->text(shape.decimals);
    if (const auto* date = std::get_if<QDate>(&value)) return date->isValid() ? dateText(*date, years) : QString();
    return std::get<bool>(value) ? "Да" : "Нет";
}

std::optional<Value> typedValue(const QString& text, const Field& shape) {
    if (shape.type == FieldType::Number) return typedNumber(text, shape);
    if (shape.type == FieldType::Date) return parseDate(text);
    // Trailing blanks do not count against the width. A type other than number, date or text takes
    // no typed input.
    if (shape.type != FieldType::Text || trimmedRight(text).size() > shape.width) return std::nullopt;
    return padded(text, shape.width);
}

QString inputHint(const Field& shape) {
    if (shape.type == FieldType::Date) return "Введите дату в виде ДД.ММ.ГГГГ.";
    if (shape.type != FieldType::Number) return QString("Введите не более %1 знаков.").arg(shape.width);
    // The point takes a character too: width 8 with 2 decimals leaves 8 - 3 = 5 whole digits.
    const int wholeDigits = shape.width - (shape.decimals > 0 ? shape.decimals + 1 : 0);
    return QString("Введите число, в целой части которого не более %1 знаков.").arg(wholeDigits);
}

}  // namespace ezu
