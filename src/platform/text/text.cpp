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

QString quoted(const QString& text) {
    QString shown = "\"";
    for (const QChar character : text) {
        if (character.category() != QChar::Other_Control) {
            shown += character;
        } else {
            shown += "\\x" + QString::number(character.unicode(), 16).rightJustified(2, '0').toUpper();
        }
    }
    return shown + '"';
}

}  // namespace ezu
