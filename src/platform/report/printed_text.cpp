/*
 * Picks the printed form by the type that the value holds; numbers alone go through digit
 * grouping.
 */
#include "platform/report/printed_text.h"

#include "platform/text/dates.h"

namespace ezu {
namespace {

QString groupedDigits(const Decimal& number, int decimals) {
    QString text = number.text(decimals).replace('.', ',');
    const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
    const qsizetype wholeEnd = decimals > 0 ? text.indexOf(',') : text.size();
    // From right to left, so that an insertion does not shift the places still to come; `-123456`
    // gets a blank at 4 and stops at 1, with none after the minus.
    for (qsizetype at = wholeEnd - 3; at > firstDigit; at -= 3) text.insert(at, QChar::Nbsp);
    return text;
}

}  // namespace

QString printedText(const Value& value, std::optional<int> decimals) {
    if (const auto* number = std::get_if<Decimal>(&value)) {
        return groupedDigits(*number, decimals.value_or(*number == number->truncated() ? 0 : 2));
    }
    if (const auto* date = std::get_if<QDate>(&value)) {
        return date->isValid() ? dateText(*date, YearDigits::Four) : QString();
    }
    if (const auto* truth = std::get_if<bool>(&value)) return *truth ? "да" : "нет";
    // Any type not handled above must be a text, or `std::get` throws.
    return std::get<QString>(value).trimmed();
}

}  // namespace ezu
