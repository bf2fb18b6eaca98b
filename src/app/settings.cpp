#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/text/code_page.h"
#include "platform/text/failure.h"
#include "platform/text/text.h"
#include "platform/text/text_files.h"

namespace ezu {
namespace {

constexpr qint64 largestSettingsFile = qint64{1} << 20;
constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

/// "region/code" is the key "code" under "[region]"; a key without a section stands before the first one.
struct Key {
    QString section;
    QString name;

    explicit Key(const QString& key) : section(key.section('/', 0, -2)), name(key.section('/', -1)) {}
};

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

/// One line of the file: its bytes as they stand, what they say, and the end that follows them.
struct Line {
    QByteArray bytes;
    QString text;
    /// "\r\n", "\n" or "\r" as found; none after a last line that has none.
    QByteArray end;
};

/// The file as lines, each kept byte for byte with its own end, so that a change leaves every other line, the
/// comments and a byte order mark alone. A file that is not UTF-8 is in the Windows Cyrillic code page, as Notepad
/// saved it before 2019; a line written into it is written in that code page, or in Qt's codes where that would
/// leave the file looking like UTF-8. A file of ASCII alone shows no code page: it keeps the one that it last showed.
struct Lines {
    std::vector<Line> lines;
    QByteArray byteOrderMark;
    bool inWindowsCodePage = false;

    static Lines of(const QString& path, std::optional<bool>& lastInWindowsCodePage) {
        Lines file;
        // A folder, a pipe or a link in its place is named rather than read as settings that are not there.
        if (!fileExists(path)) requireNoObstacle(path, "прочитать");
        QByteArray bytes = fileExists(path) ? readFile(path, largestSettingsFile) : QByteArray();
        // Notepad's "Unicode": read in either code page it would be no setting, and a line added to it garbage.
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            throw Failure(QString("Файл настроек %1 сохранен в кодировке UTF-16 (в Блокноте \"Юникод\"), которую "
                                  "программа не читает. Сохраните его в кодировке UTF-8 и повторите.")
                              .arg(QDir::toNativeSeparators(path)));
        }
        if (bytes.startsWith(utf8ByteOrderMark)) file.byteOrderMark = bytes.first(utf8ByteOrderMark.size());
        // A new file begins as a text file of the program's own does, for Notepad to read it as UTF-8.
        if (bytes.isEmpty()) file.byteOrderMark = utf8FileMark();
        bytes.remove(0, file.byteOrderMark.size());
        const bool showsCodePage =
            !file.byteOrderMark.isEmpty() || std::ranges::any_of(bytes, [](char byte) { return byte & 0x80; });
        if (showsCodePage) lastInWindowsCodePage = file.byteOrderMark.isEmpty() && !isUtf8(bytes);
        file.inWindowsCodePage = file.byteOrderMark.isEmpty() && lastInWindowsCodePage.value_or(false);
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype stop = start;
            while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r') ++stop;
            const qsizetype next = bytes.mid(stop, 2) == "\r\n" ? stop + 2 : std::min(stop + 1, bytes.size());
            const QByteArray line = bytes.sliced(start, stop - start);
            file.lines.push_back({line, file.decoded(line), bytes.sliced(stop, next - stop)});
            start = next;
        }
        return file;
    }

    QByteArray content() const {
        QByteArray content = byteOrderMark;
        for (const Line& line : lines) content += line.bytes + line.end;
        return content;
    }

    /// Whether a later read would take the file for UTF-8 although it is in code page 1251, as it does when its only
    /// characters beyond ASCII happen to form UTF-8: "Жё" would read as "Ƹ".
    bool wouldReadAsUtf8() const { return inWindowsCodePage && isUtf8(content()); }

    QString decoded(const QByteArray& bytes) const {
        return inWindowsCodePage ? decode(bytes, CodePage::Windows1251) : QString::fromUtf8(bytes);
    }

    /// False when the file's code page lacks a character of `text`.
    bool replace(qsizetype at, const QString& text) {
        const QByteArray bytes = inWindowsCodePage ? encode(text, CodePage::Windows1251) : text.toUtf8();
        if (inWindowsCodePage && decoded(bytes) != text) return false;
        lines[at].bytes = bytes;
        lines[at].text = text;
        return true;
    }

    /// Each new line ends as the lines before it. After a last line without an end, the new last line has none.
    bool insert(qsizetype at, const QStringList& texts) {
        QByteArray end = usualEnd(at);
        QByteArray lastEnd = end;
        if (at > 0 && lines[at - 1].end.isEmpty()) std::swap(lines[at - 1].end, lastEnd);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            lines.insert(lines.begin() + at + i, {{}, {}, i + 1 == texts.size() ? lastEnd : end});
            if (!replace(at + i, texts[i])) return false;
        }
        return true;
    }

    /// That of the nearest line before, else of the first line that has one, else that of the system's text files.
    QByteArray usualEnd(qsizetype at) const {
        for (qsizetype i = at - 1; i >= 0; --i) {
            if (!lines[i].end.isEmpty()) return lines[i].end;
        }
        return lines.empty() || lines.front().end.isEmpty() ? textLineEnd() : lines.front().end;
    }
};

/// The blanks that INI readers take off the ends of a line, a key or a value; a no-break space is data.
bool isBlank(QChar character) {
    return character == ' ' || character == '\t';
}

QString withoutBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

/// As INI readers take a heading, what follows its "]" (a comment) does not count: "[region] ; наш регион".
std::optional<QString> sectionOn(const QString& line) {
    const QString text = withoutBlanks(line);
    const qsizetype close = text.indexOf(']');
    if (!text.startsWith('[') || close < 0) return std::nullopt;
    const QString name = withoutBlanks(text.mid(1, close - 1));
    return name.compare("General", Qt::CaseInsensitive) == 0 ? QString() : name;
}

bool isComment(const QString& line) {
    const QString text = withoutBlanks(line);
    return text.startsWith(';') || text.startsWith('#');
}

/// Where the comment after a setting begins, as Qt's settings find it: at the first ";" outside double quotes, a
/// backslash taking the next character as it is; else the line's length. A line whose quotes would then stay open
/// is read with backslashes as plain characters, as a folder is written by hand in quotes ("a:\"). Only a ";" after a
/// blank begins one: Qt's settings write every ";" of a value in quotes, but earlier versions of the programs wrote
/// it bare ("password=ab;cd").
qsizetype commentAt(const QString& line) {
    const auto beginsComment = [&](qsizetype i) { return line[i] == ';' && (i == 0 || isBlank(line[i - 1])); };
    for (const bool escaping : {true, false}) {
        bool quoted = false;
        qsizetype i = 0;
        for (; i < line.size() && (quoted || !beginsComment(i)); ++i) {
            if (escaping && line[i] == '\\') {
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            }
        }
        if (!quoted) return std::min(i, line.size());
    }
    return line.size();
}

/// The line without the comment that follows its setting, if any: "code=45 ; наш регион" is "code=45".
QString withoutComment(const QString& line) {
    return line.left(commentAt(line));
}

/// The key of a "key=value" line, if the line is one.
std::optional<QString> keyOn(const QString& line) {
    const QString setting = withoutComment(line);
    const qsizetype equals = setting.indexOf('=');
    if (equals < 0 || isComment(line) || sectionOn(line)) return std::nullopt;
    const QString key = withoutBlanks(setting.left(equals));
    return key.isEmpty() ? std::nullopt : std::optional(key);
}

/// Whether every backslash of `written` is doubled or stands before a double quote, as the program writes them.
bool isDoubled(const QString& written) {
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') continue;
        if (i + 1 == written.size() || !QString("\\\"").contains(written[++i])) return false;
    }
    return true;
}

/// The digit's value, or -1.
int digitValue(QChar character, int base) {
    return int(QStringView(u"0123456789abcdef").left(base).indexOf(character.toLower()));
}

/// `written` as Qt's settings read it, in UTF-8, when every backslash begins an escape that they read: "\\", "\"",
/// "\?", "\'", a control character ("\t", "\n", "\a" and so on), an octal code ("\0") and "\x" with a hexadecimal
/// one. Within "@ByteArray(…)" Qt writes each byte beyond ASCII as its "\x" code, and `asBytes` takes a code so for
/// the byte, and one too large for a byte as "?", as Qt does; characters written as they are stay in UTF-8.
std::optional<QByteArray> asQtWroteIt(const QString& written, bool asBytes = false) {
    const QString named = "\\\"?'abfnrtv";
    const QString meant = "\\\"?'\a\b\f\n\r\t\v";
    QByteArray value;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') {
            const qsizetype plain = written.indexOf('\\', i);
            value += QStringView(written).sliced(i, (plain < 0 ? written.size() : plain) - i).toUtf8();
            i = plain < 0 ? written.size() : plain - 1;
            continue;
        }
        if (++i == written.size()) return std::nullopt;
        if (const qsizetype escape = named.indexOf(written[i]); escape >= 0) {
            value += char(meant[escape].unicode());
            continue;
        }
        const bool octal = digitValue(written[i], 8) >= 0;
        const int base = octal ? 8 : written[i] == 'x' ? 16 : 0;
        if (base == 0) return std::nullopt;
        char32_t code = octal ? digitValue(written[i], 8) : 0;
        qsizetype digits = 0;
        for (; i + 1 < written.size() && digitValue(written[i + 1], base) >= 0; ++i, ++digits) {
            code = code * base + digitValue(written[i + 1], base);
            if (code > 0x10FFFF) return std::nullopt;
        }
        if (base == 16 && digits == 0) return std::nullopt;
        if (!asBytes) {
            value += QString::fromUcs4(&code, 1).toUtf8();
        } else {
            value += code <= 0xFF ? char(code) : '?';
        }
    }
    return value;
}

/// How a setting's backslashes read: as in any text, or as in a folder, whose backslashes are separators.
enum class Reading { Text, Folder };

bool holdsControlCharacter(const QString& text) {
    return std::ranges::any_of(text, [](QChar character) { return character.category() == QChar::Other_Control; });
}

/// Whether the backslashes of `written` are its own and no escapes. Where each is doubled or stands before a quote,
/// as the programs and Qt's settings write a folder, they are escapes. Otherwise a folder reads as written
/// ("diskette\new", "..\temp", "arx\2015"), and so does a value that begins as a folder typed by hand, from a drive
/// or a backslash, when a lone backslash follows its drive or server ("c:\temp\new", "\\server\temp") or Qt's
/// reading would give it a control character, which no folder holds ("\temp\new", "c:temp\new").
bool readsAsWritten(const QString& written, Reading reading) {
    static const QRegularExpression folderStart(R"(^(?:[A-Za-z]:|\\))");
    static const QRegularExpression rootAndSeparator(R"(^(?:[A-Za-z]:|\\)\\(?![\\"]))");
    if (isDoubled(written)) return false;
    if (reading == Reading::Folder || rootAndSeparator.match(written).hasMatch()) return true;
    const std::optional<QByteArray> unescaped = asQtWroteIt(written);
    return folderStart.match(written).hasMatch() && unescaped && holdsControlCharacter(QString::fromUtf8(*unescaped));
}

/// A value stands as written to the end of its line or the comment that follows it (";" after a blank, outside double
/// quotes), blanks around it aside: a setting never goes on to the next line, and a backslash is itself ("a:\", "c:\Мои
/// документы\ezu", "\\server\share"). Double quotes around the value keep its blanks and its ";". A value in which
/// every backslash begins one of Qt's escapes is read as Qt's settings read it: two backslashes for one and a
/// backslash and a quote for the quote, as the program writes them, "\t" for a tab and "\n" for a line break as Qt
/// writes them; but not a folder typed by hand (`readsAsWritten`). A leading "@@" stands for "@"; Qt writes a value
/// with a NUL as "@String(…)" and bytes as "@ByteArray(…)", read as UTF-8, and reads "@Invalid()" as no value.
QString valueOn(const QString& line, Reading reading) {
    const QString setting = withoutComment(line);
    QString written = withoutBlanks(setting.mid(setting.indexOf('=') + 1));
    if (written.size() >= 2 && written.startsWith('"') && written.endsWith('"')) {
        written = written.mid(1, written.size() - 2);
    }
    const std::optional<QByteArray> unescaped = readsAsWritten(written, reading) ? std::nullopt : asQtWroteIt(written);
    const QString value = unescaped ? QString::fromUtf8(*unescaped) : written;
    if (!value.endsWith(')')) return value.startsWith("@@") ? value.mid(1) : value;
    if (value.startsWith("@ByteArray(")) {
        const QByteArray bytes = unescaped ? *asQtWroteIt(written, true) : written.toUtf8();
        return QString::fromUtf8(bytes.sliced(11).chopped(1));
    }
    if (value.startsWith("@String(")) return value.sliced(8).chopped(1);
    if (value == "@Invalid()") return {};
    return value.startsWith("@@") ? value.mid(1) : value;
}

/// Which characters a value is written in: as they are, or those beyond ASCII as their codes.
enum class Characters { AsTheyAre, AsciiOnly };

/// `text` with Qt's escapes: a backslash before each backslash and double quote, control characters as their
/// escapes. A hexadecimal digit right after a code is written as a code too, so as not to join it.
QString escaped(const QString& text, Characters characters) {
    QString written;
    bool afterCode = false;
    const QString named = "\a\b\f\n\r\t\v\"\\";
    const QString escapes = "abfnrtv\"\\";
    for (const QChar character : text) {
        if (afterCode && digitValue(character, 16) >= 0) {
            written += "\\x" + QString::number(character.unicode(), 16);
            continue;
        }
        afterCode = false;
        if (const qsizetype escape = named.indexOf(character); escape >= 0) {
            written += '\\' + escapes[escape];
        } else if (character == QChar(0)) {
            written += "\\0", afterCode = true;
        } else if (character.unicode() <= 0x1F || (characters == Characters::AsciiOnly && character.unicode() > 0x7F)) {
            written += "\\x" + QString::number(character.unicode(), 16), afterCode = true;
        } else {
            written += character;
        }
    }
    return written;
}

/// What Qt's settings write for `value`, and so what both they and `valueOn` read back as it: with its escapes, and in
/// double quotes when it holds ";", "," or "=" or begins or ends with a space. A value with a NUL, or one that would
/// read as a folder typed by hand (a tab and "x", which Qt writes as the folder "\tx" is typed), is wrapped in
/// "@String(…)" as Qt wraps the first.
QString writtenValue(const QString& value, Characters characters = Characters::AsTheyAre) {
    QString written = escaped(value.startsWith('@') ? '@' + value : value, characters);
    if (value.contains(QChar(0)) || readsAsWritten(written, Reading::Text)) {
        written = escaped("@String(" + value + ')', characters);
    }
    const bool quoted = written.contains(';') || written.contains(',') || written.contains('=') ||
                        written.startsWith(' ') || written.endsWith(' ');
    return quoted ? '"' + written + '"' : written;
}

/// The line of `key`, or -1. Sections and keys ignore case; of two lines for one key the last counts.
qsizetype lineOf(const std::vector<Line>& lines, const Key& key) {
    qsizetype found = -1;
    QString section;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        if (const auto name = sectionOn(lines[i].text)) section = *name;
        const auto name = keyOn(lines[i].text);
        if (name && section.compare(key.section, Qt::CaseInsensitive) == 0 &&
            name->compare(key.name, Qt::CaseInsensitive) == 0) {
            found = i;
        }
    }
    return found;
}

/// Where a new key of `section` goes: after the section's last setting, or -1 when the file has no such section.
/// A comment after it is left where it stands: it most often heads the next section.
qsizetype endOfSection(const std::vector<Line>& lines, const QString& section) {
    qsizetype end = section.isEmpty() ? 0 : -1;
    QString current;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QString& text = lines[i].text;
        if (const auto name = sectionOn(text)) current = *name;
        if (current.compare(section, Qt::CaseInsensitive) == 0 && !withoutBlanks(text).isEmpty() && !isComment(text)) {
            end = i + 1;
        }
    }
    return end;
}

/// Puts `written` as the value of `key`. False when the file's code page lacks a character of the line.
bool setLine(Lines& file, const Key& key, const QString& written) {
    const QString line = key.name + '=' + written;
    if (const qsizetype existing = lineOf(file.lines, key); existing >= 0) {
        // A comment after the old value stays after the new one, with the blanks before it.
        const QString& old = file.lines[existing].text;
        const qsizetype comment = commentAt(old);
        qsizetype start = comment;
        while (start > 0 && comment < old.size() && isBlank(old[start - 1])) --start;
        return file.replace(existing, line + old.mid(start));
    }
    if (const qsizetype end = endOfSection(file.lines, key.section); end >= 0) return file.insert(end, {line});
    const bool separated = file.lines.empty() || withoutBlanks(file.lines.back().text).isEmpty();
    return file.insert(qsizetype(file.lines.size()), (separated ? QStringList() : QStringList{QString()}) +
                                                         QStringList{'[' + key.section + ']', line});
}

QString valueIn(const QString& path, std::optional<bool>& inWindowsCodePage, const QString& key,
                const QString& byDefault, Reading reading) {
    const Lines file = Lines::of(path, inWindowsCodePage);
    const qsizetype line = lineOf(file.lines, Key(key));
    const QString value = line < 0 ? QString() : valueOn(file.lines[line].text, reading);
    return value.isEmpty() ? byDefault : value;
}

}  // namespace

Settings::Settings(const QString& path) : path_(path) {}

QString Settings::text(const QString& key, const QString& byDefault) const {
    return valueIn(path_, inWindowsCodePage_, key, byDefault, Reading::Text);
}

QString Settings::folder(const QString& key, const QString& byDefault) const {
    return valueIn(path_, inWindowsCodePage_, key, byDefault, Reading::Folder);
}

QString Settings::required(const QString& key) const {
    const QString value = text(key);
    if (value.isEmpty()) {
        throw Failure(QString("В файле настроек %1 не задан параметр %2. Обратитесь к администратору.")
                          .arg(QDir::toNativeSeparators(path_), key));
    }
    return value;
}

QString Settings::code(const QString& key, int digits) const {
    const QString value = required(key);
    const auto isDigit = [](QChar character) { return character >= '0' && character <= '9'; };
    if (value.size() != digits || !std::all_of(value.begin(), value.end(), isDigit)) {
        throw Failure(QString("В файле настроек %1 параметр %2 задан неверно: %3 — не код из %4 цифр. Исправьте его "
                              "и запустите программу снова.")
                          .arg(QDir::toNativeSeparators(path_), key, quoted(value))
                          .arg(digits));
    }
    return value;
}

bool Settings::has(const QString& key) const {
    return lineOf(Lines::of(path_, inWindowsCodePage_).lines, Key(key)) >= 0;
}

void Settings::set(const QString& key, const QString& value) {
    // A new file takes the place of the old one, closed to others from its first byte on, before a secret gets into it.
    Lines file = Lines::of(path_, inWindowsCodePage_);
    bool written = setLine(file, Key(key), writtenValue(value));
    // In codes the value reads the same in either code page, whatever the file's other lines hold.
    if (written && file.wouldReadAsUtf8()) {
        written = setLine(file, Key(key), writtenValue(value, Characters::AsciiOnly));
    }
    if (!written) {
        throw Failure(QString("Параметр %1 нельзя записать в файл настроек %2: файл сохранен в кодировке "
                              "Windows-1251, в которой нет некоторых знаков значения. Сохраните файл в "
                              "кодировке UTF-8 и повторите.")
                          .arg(key, QDir::toNativeSeparators(path_)));
    }
    writeOwnersFile(path_, file.content());
}

}  // namespace ezu
