/*
 * Replaces the placeholders in a rule's text with figures. `worded` finds each one,
 * `placeholderText` splits it into name and format, and `figureNamed` works out the value from the
 * operands and facts.
 */
#include "checks/wording.h"

#include <stdexcept>

#include "platform/text/text.h"

namespace ezu::checks {
namespace {

const Sum& operandNamed(QChar letter, const Operands& operands) {
    if (letter == 'V') return operands.found;
    if (letter == 'E') return operands.wanted;
    if (letter == 'Q') return operands.quoted;
    throw std::logic_error("a rule's text names an unknown figure");
}

// A name is a letter, a letter with a term number counted from 1, or a difference whose right side
// is again a name. With 120 expected and 100 found, `E-V` gives 20.
Decimal figureNamed(const QString& name, const Operands& operands, const Facts& facts) {
    const Sum& sum = operandNamed(name.front(), operands);
    if (name.size() == 1) return sum(facts);
    if (name[1] == '-') return sum(facts) - figureNamed(name.mid(2), operands, facts);
    return sum.terms.at(name.mid(1).toInt() - 1)(facts);
}

QString placeholderText(const QString& placeholder, const Operands& operands, const Facts& facts) {
    const Decimal figure = figureNamed(placeholder.section(':', 0, 0), operands, facts);
    const QString format = placeholder.section(':', 1);
    const QString text = format.contains('n') ? countText(figure) : amountText(figure);
    return format.contains('t') ? text.trimmed() : text;
}

}  // namespace

QString worded(const QString& pattern, const Operands& operands, const Facts& facts) {
    QString text = pattern;
    // Each opening brace needs a closing one after it.
    for (qsizetype start = text.indexOf('{'); start >= 0; start = text.indexOf('{', start)) {
        const qsizetype length = text.indexOf('}', start) - start + 1;
        text.replace(start, length, placeholderText(text.mid(start + 1, length - 2), operands, facts));
    }
    return text;
}

}  // namespace ezu::checks
