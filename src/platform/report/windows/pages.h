#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/page_breaks.h"

namespace ezu {

/// The resolution at which pages are laid out and painted.
constexpr int dotsPerInch = 300;

/// A sheet of A4 without margins: the pages bring their own.
QPageLayout a4(QPageLayout::Orientation orientation);

/// A chain of documents broken into numbered A4 pages, the same on every device. Laying them out and painting them is
/// the work that runs apart from the windows.
class PrintedPages {
public:
    /// Lays out the documents one by one, telling `beginning` the index of each before it.
    explicit PrintedPages(
        const std::vector<Document>& documents, const std::function<void(size_t document)>& beginning = [](size_t) {});

    int count() const { return static_cast<int>(pages_.size()); }
    QPageLayout::Orientation orientation(int page) const { return pages_[page].orientation; }
    /// Whether the text of the page has a paragraph that is justified.
    bool mayJustify(int page) const { return pages_[page].mayJustify; }
    /// At `dotsPerInch`, from the sheet's top left corner.
    void paint(int page, QPainter& painter) const;

private:
    struct Page {
        std::shared_ptr<QTextDocument> text;
        PageContent content;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        bool mayJustify = false;
        int number = 0;
        int lastNumber = 0;
    };

    void add(const Document& document);

    /// Stands in for the paper while text is measured.
    std::unique_ptr<QImage> measure_;
    std::vector<Page> pages_;
};

}  // namespace ezu
