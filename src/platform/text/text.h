#pragma once

#include <QString>

#include "platform/text/decimal.h"

namespace ezu {

/// Exactly `width` characters: filled with blanks on the right, or cut.
QString padded(const QString& text, int width);

/// Without trailing blanks. Leading blanks are data.
QString trimmedRight(const QString& text);

/// In quotes for a message, a control character written as `\x00` and a mark that turns the text's direction as
/// `\u202E`: a name from a file shows whole and legible, and as what it is.
QString quoted(const QString& text);

/// The usual form of a count in a message: a whole number aligned right in ten characters.
inline QString countText(const Decimal& count) {
    return count.text(10, 0);
}

/// The usual form of a figure in a message: two decimals, aligned right in 14 characters.
inline QString amountText(const Decimal& amount) {
    return amount.text(14, 2);
}

}  // namespace ezu
