#include "platform/report/windows/painted_pages.h"

#include <QPrinter>

#include "platform/report/windows/pages.h"

namespace ezu {

bool PaintedPage::reads() const {
    SharedImages none;
    return playRecord(record, nullptr, none);
}

void PaintedPages::add(PaintedPage page) {
    size_ += page.record.size();
    pages_.push_back(std::move(page));
}

QPageLayout PaintedPages::pageLayout() const {
    return a4(pages_.empty() ? QPageLayout::Portrait : pages_.front().orientation);
}

bool PaintedPages::paintOn(QPagedPaintDevice& device) const {
    PagePainter painter(device);
    for (const PaintedPage& page : pages_) painter.paint(page);
    return painter.end();
}

void PagePainter::paint(const PaintedPage& page) {
    ++number_;
    if (failed_ || (!ranges_.isEmpty() && !ranges_.contains(number_))) return;
    device_.setPageSize(QPageSize(QPageSize::A4));
    device_.setPageOrientation(page.orientation);
    if (!(painter_.isActive() ? device_.newPage() : painter_.begin(&device_))) {
        failed_ = true;
        return;
    }
    // Each page from the device's own state, whatever the last left.
    painter_.save();
    painter_.scale(qreal(device_.logicalDpiX()) / dotsPerInch, qreal(device_.logicalDpiY()) / dotsPerInch);
    // A page that cannot be read is not printed.
    if (!playRecord(page.record, &painter_, images_)) failed_ = true;
    painter_.restore();
}

bool PagePainter::end() {
    return !failed_ && (!painter_.isActive() || painter_.end());
}

void PagePainter::abort() {
    if (!painter_.isActive()) return;
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) printer->abort();
    painter_.end();
}

}  // namespace ezu
