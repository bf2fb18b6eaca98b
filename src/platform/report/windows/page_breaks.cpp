#include "platform/report/windows/page_breaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <optional>

namespace ezu {
namespace {

/// A table of at most this part of a page is not split.
constexpr qreal shortTable = 0.36;

/// A place where a page may begin.
struct Break {
    qreal y = 0;
    bool isForced = false;
    Strip headings;
};

Strip stripOf(const QTextBlock& block) {
    const QRectF area = block.document()->documentLayout()->blockBoundingRect(block);
    return {area.top(), area.bottom()};
}

/// What the texts of a row's cells take up, without their padding.
Strip textOfRow(const QTextTable& table, int row) {
    const QTextDocument& text = *table.document();
    Strip area{std::numeric_limits<qreal>::max(), 0};
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        // A cell across several columns is measured once.
        if (cell.column() != column) continue;
        // Found by position, without the cursors that the document would keep track of.
        const QTextBlock first = text.findBlock(cell.firstPosition());
        const QTextBlock last = text.findBlock(cell.lastPosition());
        const Strip firstArea = stripOf(first);
        area.top = std::min(area.top, firstArea.top);
        area.bottom = std::max(area.bottom, last == first ? firstArea.bottom : stripOf(last).bottom);
    }
    return area;
}

/// The texts of a table's rows, each measured once however often it is asked for.
class RowTexts {
public:
    explicit RowTexts(const QTextTable& table) : table_(table), rows_(table.rows()) {}

    const QTextTable& table() const { return table_; }

    Strip operator[](int row) {
        std::optional<Strip>& text = rows_[row];
        if (!text) text = textOfRow(table_, row);
        return *text;
    }

private:
    const QTextTable& table_;
    std::vector<std::optional<Strip>> rows_;
};

/// With its margins. Qt gives a table's height truly but its place shifted, so the place is found from its texts.
Strip stripOf(QTextFrame& frame) {
    const QAbstractTextDocumentLayout* layout = frame.document()->documentLayout();
    const QRectF area = layout->frameBoundingRect(&frame);
    const auto* table = qobject_cast<QTextTable*>(&frame);
    if (!table) return {area.top(), area.bottom()};

    constexpr qreal pixelsPerInch = 96;
    const int last = table->rows() - 1;
    const qreal above = table->format().topMargin() + table->cellAt(0, 0).format().toTableCellFormat().topPadding();
    const qreal below =
        table->format().bottomMargin() + table->cellAt(last, 0).format().toTableCellFormat().bottomPadding();
    const qreal shift = (below - above) * layout->paintDevice()->logicalDpiY() / pixelsPerInch;
    const qreal middle = (textOfRow(*table, 0).top + textOfRow(*table, last).bottom + shift) / 2;
    return {middle - area.height() / 2, middle + area.height() / 2};
}

/// The middle of the rule above a row; nothing when a cell spans across it.
std::optional<qreal> ruleAbove(RowTexts& texts, int row) {
    const QTextTable& table = texts.table();
    for (int column = 0; column < table.columns(); ++column) {
        if (table.cellAt(row, column).row() != row) return std::nullopt;
    }
    return (texts[row - 1].bottom + texts[row].top) / 2;
}

void addRowBreaks(std::vector<Break>& breaks, const QTextTable& table, qreal top) {
    const int headingRows = table.format().headerRowCount();
    if (headingRows >= table.rows()) return;
    RowTexts texts(table);
    const Strip headings{top, headingRows > 0 ? ruleAbove(texts, headingRows).value_or(top) : top};
    for (int row = headingRows + 1; row < table.rows(); ++row) {
        if (const auto y = ruleAbove(texts, row)) breaks.push_back({*y, false, headings});
    }
}

/// From the top down; the last is the end of the text.
std::vector<Break> possibleBreaks(const QTextDocument& text, qreal pageHeight) {
    std::vector<Break> breaks;
    std::optional<qreal> end;
    bool followsTitle = false;
    bool isForced = false;
    for (auto item = text.rootFrame()->begin(); !item.atEnd(); ++item) {
        QTextFrame* frame = item.currentFrame();
        const QTextBlock block = item.currentBlock();
        const auto policy = frame ? frame->frameFormat().pageBreakPolicy() : block.blockFormat().pageBreakPolicy();
        isForced = isForced || policy.testFlag(QTextFormat::PageBreak_AlwaysBefore);
        if (frame || !block.text().isEmpty()) {
            const Strip area = frame ? stripOf(*frame) : stripOf(block);
            if (end && (isForced || !followsTitle)) breaks.push_back({(*end + area.top) / 2, isForced});
            const auto* table = qobject_cast<QTextTable*>(frame);
            if (table && area.height() > pageHeight * shortTable) addRowBreaks(breaks, *table, area.top);
            end = area.bottom;
            followsTitle = !frame && block.blockFormat().headingLevel() > 0;
            isForced = false;
        }
        isForced = isForced || policy.testFlag(QTextFormat::PageBreak_AlwaysAfter);
    }
    breaks.push_back({end.value_or(0), true});
    return breaks;
}

}  // namespace

std::vector<PageContent> breakIntoPages(const QTextDocument& text, qreal pageHeight) {
    const std::vector<Break> breaks = possibleBreaks(text, pageHeight);
    std::vector<PageContent> pages;
    Break start;
    for (auto next = breaks.begin(); next != breaks.end();) {
        const Strip headings = start.headings.height() < pageHeight / 2 ? start.headings : Strip();
        const qreal limit = start.y + pageHeight - headings.height();
        // What is taller than a whole page has to be cut where the page ends.
        Break end{limit};
        while (next != breaks.end() && next->y <= limit && !end.isForced) end = *next++;
        pages.push_back({headings, {start.y, end.y}});
        start = end;
    }
    return pages;
}

}  // namespace ezu
