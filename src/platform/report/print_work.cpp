#include "platform/report/print_work.h"

#include <QStringView>
#include <algorithm>
#include <vector>

#include "platform/text/failure.h"

namespace ezu {
namespace {

/// Each kind of work counts as the characters of plain paragraphs that Qt reads, lays out and prints in the same time
/// and memory, a microsecond and some 25 bytes or a little more each, as measured on shipped reports and on made ones.
/// The largest shipped report, the protocol of normatives for each organisation, counts 8 600 000 on a region of 400
/// organisations and prints in 7 s with 190 MB. The limit keeps any report within about 12 s and 300 MB, and prints
/// that report for a region of up to some 550 organisations.
constexpr qint64 mostWork = 12'000'000;
/// Tables within tables are laid out again and again: a cell costs as much for the square of their depth.
constexpr qint64 costOfACell = 50;
constexpr qint64 costOfATable = 200;
/// A paragraph of its own, with its layout, costs as much as 40 characters however short it is.
constexpr qint64 costOfAParagraph = 40;
/// Every other tag, mostly a change of format (`<b>`, `</b>`, a `<span>`) or a line break, makes a piece of text of its
/// own that Qt lays out and prints apart.
constexpr qint64 costOfAFormat = 30;
/// A paragraph of `n` characters, a run of blanks counting one, costs `n * n / 40 000` more: nothing much for the few
/// hundred characters of a real one, but a paragraph of a million characters takes minutes.
constexpr qint64 blockSquaresPerUnit = 40'000;

/// Each column that a cell spans beyond its first; an empty cell with which Qt fills up a row to the widest row of its
/// table costs as much as a cell.
constexpr qint64 costOfASpannedColumn = 5;
/// Each rule of a style sheet, and each selector after a comma, is tried on every tag: this many tries cost one.
constexpr qint64 ruleTriesPerUnit = 50;
/// Beyond these the report is refused anyway, and the count is not to overflow.
constexpr qint64 farBeyond = mostWork * 1'000;
constexpr qint64 deepest = 1'000;

bool isOneOf(QStringView tag, std::initializer_list<QStringView> names) {
    return std::ranges::any_of(names, [&](QStringView name) { return tag.compare(name, Qt::CaseInsensitive) == 0; });
}

/// The tags after which Qt begins a paragraph of its own, outside tables; a line break stays within one.
bool beginsAParagraph(QStringView tag) {
    return isOneOf(tag, {u"p", u"div", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"li", u"ul", u"ol", u"pre", u"hr",
                         u"center", u"blockquote"});
}

/// The tags after which Qt begins a paragraph of its own.
bool beginsABlock(QStringView tag) {
    return beginsAParagraph(tag) ||
           isOneOf(tag, {u"td", u"th", u"tr", u"table", u"thead", u"tbody", u"tfoot", u"style"});
}

/// What Qt reads for `&#8233;`, `&#x2029;` or `&amp;` at `at`: a numeric entity's character, and where it ends; the
/// named ones give no letter of a tag's name and no paragraph.
std::pair<char32_t, qsizetype> entityAt(QStringView html, qsizetype at) {
    // Qt seeks its end among the next ten characters.
    const qsizetype end = html.sliced(at, std::min<qsizetype>(11, html.size() - at)).indexOf(';') + at;
    if (html.sliced(at).startsWith(u"&#") && end > at + 2) {
        QStringView digits = html.sliced(at + 2, end - at - 2);
        const bool isHex = digits.startsWith('x', Qt::CaseInsensitive);
        bool isNumber = false;
        const uint code = (isHex ? digits.sliced(1) : digits).toUInt(&isNumber, isHex ? 16 : 10);
        if (isNumber) return {code, end + 1};
    }
    return {U'&', at + 1};
}

/// A word of a tag as Qt reads it, its name or an attribute's name or value: in quotes or up to a blank, `=`, `>` or
/// `/>`, with its entities read.
QString wordAt(QStringView html, qsizetype& at) {
    QString word;
    const QChar quote = at < html.size() && (html[at] == '"' || html[at] == '\'') ? html[at] : QChar();
    if (!quote.isNull()) ++at;
    while (at < html.size()) {
        const QChar c = html[at];
        if (quote.isNull() ? c == '>' || c == '<' || c == '=' || c.isSpace() || html.sliced(at).startsWith(u"/>")
                           : c == quote) {
            break;
        }
        if (c == '&') {
            const auto [code, next] = entityAt(html, at);
            word += QString::fromUcs4(&code, 1);
            at = next;
        } else {
            word += c;
            ++at;
        }
    }
    if (!quote.isNull() && at < html.size()) ++at;
    return word;
}

/// `a * b`, or `farBeyond` when more.
qint64 product(qint64 a, qint64 b) {
    return a > 0 && b > farBeyond / a ? farBeyond : a * b;
}

void skipBlanks(QStringView html, qsizetype& at) {
    while (at < html.size() && html[at].isSpace() && html[at] != QChar::ParagraphSeparator) ++at;
}

/// A tag as Qt reads it from after its `<`: blanks may come before its name (`< td>`) and a `>` may stand in quotes.
struct Tag {
    QString name;
    bool closes = false;
    qint64 columns = 1;
    /// After its `>`.
    qsizetype end = 0;
};

Tag tagAt(QStringView html, qsizetype at) {
    Tag tag;
    skipBlanks(html, at);
    tag.closes = at < html.size() && html[at] == '/';
    if (tag.closes) ++at;
    tag.name = wordAt(html, at);
    // A declaration or a comment, `<!...>`, has no attributes: Qt ends it at its first `>`, or later.
    while (!tag.closes && !tag.name.isEmpty() && !tag.name.startsWith('!')) {
        skipBlanks(html, at);
        if (at >= html.size() || html[at] == '>' || html[at] == '/') break;
        const QString key = wordAt(html, at);
        if (key.isEmpty()) break;
        skipBlanks(html, at);
        if (at >= html.size() || html[at] != '=') continue;
        skipBlanks(html, ++at);
        const QString value = wordAt(html, at);
        if (key.compare(u"colspan", Qt::CaseInsensitive) == 0) {
            // Qt takes a number that fits an int, else one column.
            bool isNumber = false;
            const int columns = value.toInt(&isNumber);
            tag.columns = isNumber ? std::max(1, columns) : 1;
        }
    }
    const qsizetype end = html.indexOf('>', at);
    tag.end = end < 0 ? html.size() : end + 1;
    return tag;
}

/// A table being read, and the cells that it has so far.
struct OpenTable {
    qint64 depth = 1;
    qint64 rows = 0;
    qint64 columnsOfTheRow = 0;
    qint64 widestRow = 0;
    qint64 columnsOfCells = 0;

    void endRow() { widestRow = std::max(widestRow, columnsOfTheRow); }
};

}  // namespace

qint64 printWork(const QString& html) {
    qint64 work = html.size();
    const auto add = [&](qint64 units, qint64 each) {
        work = std::min(farBeyond, work + std::min(units, farBeyond) * each);
    };
    std::vector<OpenTable> tables;
    const auto squareOfDepth = [](qint64 depth) {
        const qint64 within = std::clamp<qint64>(depth, 1, deepest);
        return within * within;
    };
    const auto closeTable = [&] {
        OpenTable& table = tables.back();
        table.endRow();
        add(std::max<qint64>(0, product(table.rows, table.widestRow) - table.columnsOfCells),
            costOfACell * squareOfDepth(table.depth));
        tables.pop_back();
    };
    qint64 block = 0;
    const auto endBlock = [&] {
        add(block * block / blockSquaresPerUnit, 1);
        block = 0;
    };
    qint64 tags = 0, rules = 0, lineEnds = 0;
    qsizetype sheetsReadTo = 0;
    // Within `<pre>` or where a style says `white-space: pre`, every line end begins a paragraph.
    bool keepsLineEnds = false;
    for (qsizetype at = 0; at < html.size(); ++at) {
        // A paragraph separator, written as it is or as `&#8233;`, begins a paragraph as `<p>` does.
        if (html[at] == '&' || html[at] == QChar::ParagraphSeparator) {
            const auto [code, next] =
                html[at] == '&' ? entityAt(html, at) : std::pair<char32_t, qsizetype>{html[at].unicode(), at + 1};
            if (code == QChar::ParagraphSeparator) {
                add(1, costOfAParagraph);
            } else {
                ++block;
            }
            at = next - 1;
            continue;
        }
        if (html[at] != '<') {
            if (html[at] == '\n') ++lineEnds;
            // Qt reads a run of blanks as one.
            if (!html[at].isSpace() || at == 0 || !html[at - 1].isSpace()) ++block;
            continue;
        }
        const Tag tag = tagAt(html, at + 1);
        const QStringView whole = QStringView(html).sliced(at, tag.end - at);
        keepsLineEnds = keepsLineEnds || whole.contains(u"pre", Qt::CaseInsensitive);
        at = tag.end - 1;
        const QString& name = tag.name;
        const bool closes = tag.closes;
        if (!closes) ++tags;
        // A style sheet's text is read once, however many `<style>` tags stand within it.
        if (!closes && name.compare(u"style", Qt::CaseInsensitive) == 0 && tag.end >= sheetsReadTo) {
            const qsizetype sheetEnd = html.indexOf(u"</style", tag.end, Qt::CaseInsensitive);
            sheetsReadTo = sheetEnd < 0 ? html.size() : sheetEnd;
            const QStringView sheet = QStringView(html).sliced(tag.end, sheetsReadTo - tag.end);
            rules += sheet.count('{') + sheet.count(',');
            // A line end kept by `white-space: pre`, perhaps written with escapes.
            keepsLineEnds = keepsLineEnds || sheet.contains(u"pre", Qt::CaseInsensitive) || sheet.contains('\\');
        }
        if (!beginsABlock(name)) {
            add(1, costOfAFormat);
            continue;
        }
        endBlock();
        if (beginsAParagraph(name)) {
            if (!closes) add(1, costOfAParagraph);
        } else if (name.compare(u"table", Qt::CaseInsensitive) == 0) {
            if (closes) {
                if (!tables.empty()) closeTable();
            } else {
                tables.push_back({qint64(tables.size()) + 1});
                add(1, costOfATable);
            }
        } else if (!closes && name.compare(u"tr", Qt::CaseInsensitive) == 0) {
            if (!tables.empty()) {
                OpenTable& table = tables.back();
                table.endRow();
                table.columnsOfTheRow = 0;
                ++table.rows;
            }
        } else if (!closes &&
                   (name.compare(u"td", Qt::CaseInsensitive) == 0 || name.compare(u"th", Qt::CaseInsensitive) == 0)) {
            const qint64 square = squareOfDepth(qint64(tables.size()));
            add(1, costOfACell * square);
            add(tag.columns - 1, costOfASpannedColumn * square);
            if (!tables.empty()) {
                OpenTable& table = tables.back();
                table.columnsOfTheRow = std::min(farBeyond, table.columnsOfTheRow + tag.columns);
                table.columnsOfCells = std::min(farBeyond, table.columnsOfCells + tag.columns);
            }
        }
    }
    endBlock();
    while (!tables.empty()) closeTable();
    add(product(rules, tags) / ruleTriesPerUnit, 1);
    if (keepsLineEnds) add(lineEnds, costOfAParagraph);
    return work;
}

void boundPrintWork(const QString& html) {
    if (printWork(html) > mostWork) {
        throw Failure(
            "отчет по макету печатался бы дольше, чем 12 000 000 знаков текста: в нем слишком много ячеек, таблиц "
            "внутри таблиц, абзацев, выделений или слишком длинный абзац");
    }
}

}  // namespace ezu
