#include "platform/report/windows/painted_pages.h"

#include "platform/report/windows/pages.h"

namespace ezu {

PaintedPage PaintedPage::of(QPageLayout::Orientation orientation, const QPicture& picture) {
    return {orientation, qCompress(QByteArray(picture.data(), picture.size()), 1)};
}

void PaintedPages::add(PaintedPage page) {
    size_ += page.picture.size();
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
    QPicture picture;
    const QByteArray data = qUncompress(page.picture);
    picture.setData(data.constData(), uint(data.size()));
    // A picture plays at its own resolution, which it scales to the device's.
    painter_.save();
    painter_.scale(qreal(picture.logicalDpiX()) / dotsPerInch, qreal(picture.logicalDpiY()) / dotsPerInch);
    painter_.drawPicture(0, 0, picture);
    painter_.restore();
}

bool PagePainter::end() {
    return !failed_ && (!painter_.isActive() || painter_.end());
}

}  // namespace ezu
