#include "platform/report/print_work.h"

#include <QStringView>
#include <algorithm>

#include "platform/text/failure.h"

namespace ezu {
namespace {

/// Each kind of work counts as the characters of plain paragraphs that Qt reads, lays out and prints in the same time
/// and memory, a microsecond and some 25 bytes or a little more each, as measured on shipped reports and on made ones.
/// The largest shipped report, the protocol of normatives for each organisation, counts 8 460 000 on a region of 400
/// organisations and prints in 7 s with 190 MB: the limit keeps any report within about 10 s and 300 MB.
constexpr qint64 mostWork = 10'000'000;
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

}  // namespace

qint64 printWork(const QString& html) {
    qint64 work = html.size();
    qint64 tables = 0;
    qint64 block = 0;
    const auto endBlock = [&] {
        work += block * block / blockSquaresPerUnit;
        block = 0;
    };
    for (qsizetype at = 0; at < html.size(); ++at) {
        if (html[at] != '<') {
            // Qt reads a run of blanks as one.
            if (!html[at].isSpace() || at == 0 || !html[at - 1].isSpace()) ++block;
            continue;
        }
        const qsizetype end = html.indexOf('>', at);
        if (end < 0) break;
        QStringView tag = QStringView(html).sliced(at + 1, end - at - 1);
        at = end;
        const bool closes = tag.startsWith('/');
        if (closes) tag = tag.sliced(1);
        const qsizetype nameEnd =
            std::ranges::find_if(tag, [](QChar c) { return !c.isLetterOrNumber(); }) - tag.begin();
        const QStringView name = tag.first(nameEnd);
        if (!beginsABlock(name)) {
            work += costOfAFormat;
            continue;
        }
        endBlock();
        if (beginsAParagraph(name)) {
            if (!closes) work += costOfAParagraph;
        } else if (name.compare(u"table", Qt::CaseInsensitive) == 0) {
            if (closes) {
                tables = std::max<qint64>(0, tables - 1);
            } else {
                ++tables;
                work += costOfATable;
            }
        } else if (!closes &&
                   (name.compare(u"td", Qt::CaseInsensitive) == 0 || name.compare(u"th", Qt::CaseInsensitive) == 0)) {
            const qint64 depth = std::max<qint64>(1, tables);
            work += costOfACell * depth * depth;
        }
    }
    endBlock();
    return work;
}

void boundPrintWork(const QString& html) {
    if (printWork(html) > mostWork) {
        throw Failure(
            "отчет по макету печатался бы дольше, чем 10 000 000 знаков текста: в нем слишком много ячеек, таблиц "
            "внутри таблиц, абзацев, выделений или слишком длинный абзац");
    }
}

}  // namespace ezu
