/*
 * Gives the three-byte UTF-8 mark and a two-byte line end.
 */
#include "platform/text/text_files.h"

namespace ezu {

QByteArray utf8FileMark() {
    return "\xef\xbb\xbf";
}

QByteArray textLineEnd() {
    return "\r\n";
}

}  // namespace ezu
