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

}  // namespace ezu
