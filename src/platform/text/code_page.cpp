/*
 * Converts between one-byte text and QString. Bytes below 0x80 are ASCII and pass unchanged; the
 * others are looked up in a table of 128 characters for the code page, where a character's place
 * plus 0x80 is its byte. Both directions share these tables.
 */
#include "platform/text/code_page.h"

#include <string_view>

namespace ezu {
namespace {

// The characters of the bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::u16string_view upperHalf1251 =
    u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\x98™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
    u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
constexpr std::u16string_view upperHalf866 =
    u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
constexpr unsigned half = 0x80;
// A missing or extra character would shift all that follow it.
static_assert(upperHalf1251.size() == half && upperHalf866.size() == half);

std::u16string_view upperHalf(CodePage page) {
    return page == CodePage::Dos866 ? upperHalf866 : upperHalf1251;
}

}  // namespace

QString decode(QByteArrayView bytes, CodePage page) {
    const auto upper = upperHalf(page);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char character : bytes) {
        // Without the cast, a signed char would make the upper bytes negative.
        const auto byte = static_cast<unsigned char>(character);
        *out++ = QChar(byte < half ? static_cast<char16_t>(byte) : upper[byte - half]);
    }
    return text;
}

QByteArray encode(QStringView text, CodePage page) {
    const auto upper = upperHalf(page);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < half) {
            *out++ = static_cast<char>(code);
        } else {
            const auto place = upper.rfind(code);
            *out++ = place == std::u16string_view::npos ? '?' : static_cast<char>(half + place);
        }
    }
    return bytes;
}

}  // namespace ezu
