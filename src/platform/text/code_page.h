#pragma once

#include <QByteArray>
#include <QString>

namespace ezu {

enum class CodePage { Windows1251, Dos866 };

QString decode(QByteArrayView bytes, CodePage page);

/// One byte a character; "?" stands for a character that the code page lacks.
QByteArray encode(QStringView text, CodePage page);

}  // namespace ezu
