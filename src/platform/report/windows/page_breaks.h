#pragma once

#include <QTextDocument>
#include <vector>

namespace ezu {

/// A horizontal strip of a document that is laid out as one endless page.
struct Strip {
    qreal top = 0;
    qreal bottom = 0;

    qreal height() const { return bottom - top; }
};

struct PageContent {
    /// The column headings of the table that the page goes on with; of no height otherwise.
    Strip headings;
    Strip body;
};

/// At least one page. Qt's own pagination is of no use here: it splits a table's row between pages and prints its
/// figures over the repeated headings. This one keeps rows and short tables whole, and a title with what follows it.
std::vector<PageContent> breakIntoPages(const QTextDocument& text, qreal pageHeight);

}  // namespace ezu
