#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/page_breaks.h"

namespace ezu {

/// A chain of documents broken into numbered A4 pages, the same on every device.
class PrintedPages {
public:
    explicit PrintedPages(const std::vector<Document>& documents);

    int count() const { return static_cast<int>(pages_.size()); }
    /// That of the first page.
    QPageLayout pageLayout() const;
    /// Only the device's page ranges, if it has any. False when the device cannot be written.
    bool paintOn(QPagedPaintDevice& device) const;

private:
    struct Page {
        std::shared_ptr<QTextDocument> text;
        PageContent content;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int number = 0;
        int lastNumber = 0;
    };

    void add(const Document& document);
    void paint(const Page& page, QPainter& painter) const;

    /// Stands in for the paper while text is measured.
    std::unique_ptr<QImage> measure_;
    std::vector<Page> pages_;
};

}  // namespace ezu
