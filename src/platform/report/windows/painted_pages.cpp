#include "platform/report/windows/painted_pages.h"

#include <QCryptographicHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>

#include "platform/report/windows/pages.h"

namespace ezu {
namespace {

/// Plays a picture onto the painter of a device as it is, but for its images, which it takes from `images` by their
/// content: a PDF holds an image once for all the places that print the one image, not once for each.
class ImageSharingEngine : public QPaintEngine {
public:
    ImageSharingEngine(QPainter& target, std::map<QByteArray, QImage>& images)
        : QPaintEngine(AllFeatures), target_(target), images_(images) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        // In the order in which a picture records them: a clip is in the coordinates of the transform before it.
        if (flags & DirtyPen) target_.setPen(state.pen());
        if (flags & DirtyBrush) target_.setBrush(state.brush());
        if (flags & DirtyBrushOrigin) target_.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyBackground) target_.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode) target_.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyFont) target_.setFont(state.font());
        if (flags & DirtyTransform) target_.setTransform(state.transform());
        if (flags & DirtyClipEnabled) target_.setClipping(state.isClipEnabled());
        if (flags & DirtyClipRegion) target_.setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipPath) target_.setClipPath(state.clipPath(), state.clipOperation());
        if (flags & DirtyHints) {
            target_.setRenderHints(~state.renderHints(), false);
            target_.setRenderHints(state.renderHints(), true);
        }
        if (flags & DirtyCompositionMode) target_.setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity) target_.setOpacity(state.opacity());
    }

    void drawRects(const QRect* rects, int count) override { target_.drawRects(rects, count); }
    void drawRects(const QRectF* rects, int count) override { target_.drawRects(rects, count); }
    void drawLines(const QLine* lines, int count) override { target_.drawLines(lines, count); }
    void drawLines(const QLineF* lines, int count) override { target_.drawLines(lines, count); }
    void drawEllipse(const QRectF& rect) override { target_.drawEllipse(rect); }
    void drawEllipse(const QRect& rect) override { target_.drawEllipse(rect); }
    void drawPath(const QPainterPath& path) override { target_.drawPath(path); }
    void drawPoints(const QPointF* points, int count) override { target_.drawPoints(points, count); }
    void drawPoints(const QPoint* points, int count) override { target_.drawPoints(points, count); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override { polygon(points, count, mode); }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override { polygon(points, count, mode); }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& part) override {
        target_.drawPixmap(rect, pixmap, part);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& from) override {
        target_.drawTiledPixmap(rect, pixmap, from);
    }
    void drawTextItem(const QPointF& at, const QTextItem& text) override { target_.drawTextItem(at, text); }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& part,
                   Qt::ImageConversionFlags flags) override {
        target_.drawImage(rect, shared(image), part, flags);
    }

private:
    template <typename Point>
    void polygon(const Point* points, int count, PolygonDrawMode mode) {
        switch (mode) {
            case PolylineMode: target_.drawPolyline(points, count); break;
            case ConvexMode: target_.drawConvexPolygon(points, count); break;
            case WindingMode: target_.drawPolygon(points, count, Qt::WindingFill); break;
            case OddEvenMode: target_.drawPolygon(points, count, Qt::OddEvenFill); break;
        }
    }

    const QImage& shared(const QImage& image) {
        QCryptographicHash content(QCryptographicHash::Sha256);
        const int shape[] = {int(image.format()), image.width(), image.height(), int(image.bytesPerLine())};
        content.addData(QByteArrayView(reinterpret_cast<const char*>(shape), sizeof(shape)));
        content.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        return images_.try_emplace(content.result(), image).first->second;
    }

    QPainter& target_;
    std::map<QByteArray, QImage>& images_;
};

/// Of the metrics of the target's device, so that text lays out as it would there.
class ImageSharingDevice : public QPaintDevice {
public:
    ImageSharingDevice(QPainter& target, std::map<QByteArray, QImage>& images)
        : target_(*target.device()), engine_(target, images) {}

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QPaintDevice& device = target_;
        switch (metric) {
            case PdmWidth: return device.width();
            case PdmHeight: return device.height();
            case PdmWidthMM: return device.widthMM();
            case PdmHeightMM: return device.heightMM();
            case PdmNumColors: return device.colorCount();
            case PdmDepth: return device.depth();
            case PdmDpiX: return device.logicalDpiX();
            case PdmDpiY: return device.logicalDpiY();
            case PdmPhysicalDpiX: return device.physicalDpiX();
            case PdmPhysicalDpiY: return device.physicalDpiY();
            case PdmDevicePixelRatio: return device.devicePixelRatio();
            case PdmDevicePixelRatioScaled: return int(device.devicePixelRatio() * devicePixelRatioFScale());
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    const QPaintDevice& target_;
    mutable ImageSharingEngine engine_;
};

}  // namespace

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
    // A page that cannot be read is not printed blank.
    if (data.isEmpty()) {
        failed_ = true;
        return;
    }
    picture.setData(data.constData(), uint(data.size()));
    // Each page from the device's own state, whatever the last left.
    painter_.save();
    ImageSharingDevice device(painter_, images_);
    QPainter player(&device);
    // A picture plays at its own resolution, which it scales to the device's.
    player.scale(qreal(picture.logicalDpiX()) / dotsPerInch, qreal(picture.logicalDpiY()) / dotsPerInch);
    player.drawPicture(0, 0, picture);
    player.end();
    painter_.restore();
}

bool PagePainter::end() {
    return !failed_ && (!painter_.isActive() || painter_.end());
}

}  // namespace ezu
