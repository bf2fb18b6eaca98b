#include "platform/text/text.h"

namespace ezu {

QString padded(const QString& text, int width) {
    return text.leftJustified(width, ' ', true);
}

QString trimmedRight(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    return text.left(length);
}

namespace {

/// The marks that turn the direction of the text after them, so that a name could show as another.
bool turnsDirection(QChar character) {
    const char16_t code = character.unicode();
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

QString quoted(const QString& text) {
    QString shown = "\"";
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control) {
            shown += "\\x" + QString::number(character.unicode(), 16).rightJustified(2, '0').toUpper();
        } else if (turnsDirection(character)) {
            shown += "\\u" + QString::number(character.unicode(), 16).toUpper();
        } else {
            shown += character;
        }
    }
    return shown + '"';
}

}  // namespace ezu
