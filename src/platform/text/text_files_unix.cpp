/*
 * Gives plain UTF-8 files: an empty mark and one LF byte.
 */
#include "platform/text/text_files.h"

namespace ezu {

QByteArray utf8FileMark() {
    return {};
}

QByteArray textLineEnd() {
    return "\n";
}

}  // namespace ezu
