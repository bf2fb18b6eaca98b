#include "platform/report/windows/painted_pages.h"

#include <QPaintEngine>
#include <QPrinter>

#include "platform/report/windows/pages.h"
#include "platform/report/windows/print_jobs.h"

namespace ezu {

PaintedPages::Added PaintedPages::add(PaintedPage page) {
    const qint64 budget = std::min(largestPage, largest - cost_);
    const RecordCost cost = readRecord(page.record, images_, budget);
    if (cost.bytes > budget) return budget == largestPage ? Added::PageTooLarge : Added::TooLarge;
    if (!cost.reads) return Added::Garbled;
    cost_ += cost.bytes;
    pages_.push_back(std::move(page));
    return Added::Yes;
}

PaintedPages::Added PaintedPages::add(QImage image) {
    if (image.sizeInBytes() > largestPage) return Added::PageTooLarge;
    if (image.sizeInBytes() > largest - cost_) return Added::TooLarge;
    cost_ += image.sizeInBytes();
    images_.push_back(std::move(image));
    return Added::Yes;
}

QPageLayout PaintedPages::pageLayout() const {
    return a4(pages_.empty() ? QPageLayout::Portrait : pages_.front().orientation);
}

void PagePainter::paint(const PaintedPage& page, const PrintImages& images) {
    ++number_;
    if (failed_ || (!ranges_.isEmpty() && !ranges_.contains(number_))) return;
    const QPageLayout layout = a4(page.orientation);
    if (!device_.pageLayout().isEquivalentTo(layout) && takesLayoutNow()) device_.setPageLayout(layout);
    if (!(painter_.isActive() ? device_.newPage() : painter_.begin(&device_))) {
        failed_ = true;
        return;
    }
    // Each page from the device's own state, whatever the last left.
    painter_.save();
    painter_.scale(qreal(device_.logicalDpiX()) / dotsPerInch, qreal(device_.logicalDpiY()) / dotsPerInch);
    if (!playRecord(page.record, painter_, images, goOn_)) failed_ = true;
    painter_.restore();
}

bool PagePainter::takesLayoutNow() const {
    // A printer that prints takes a new layout only into PDF, as Qt's own file and the printers of CUPS do: elsewhere,
    // in the preview and on Windows, it keeps the job's and would only warn of it at each page.
    const auto* printer = dynamic_cast<const QPrinter*>(&device_);
    return !printer || printer->printerState() != QPrinter::Active ||
           printer->paintEngine()->type() == QPaintEngine::Pdf;
}

bool PagePainter::end() {
    return !failed_ && (!painter_.isActive() || painter_.end());
}

void PagePainter::abort() {
    if (!painter_.isActive()) return;
    if (auto* printer = dynamic_cast<QPrinter*>(&device_); printer && !printer->abort()) withdrawJob(*printer);
    painter_.end();
}

}  // namespace ezu
