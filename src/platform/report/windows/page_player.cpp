#include "platform/report/windows/page_player.h"

#include <QPaintEngine>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/report/windows/page_format.h"
#include "platform/report/windows/pages.h"

namespace ezu {
namespace {

using records::isBanded;
using records::largestScale;
using records::Op;
using records::Reader;
using records::widestPen;
namespace cost = records::cost;

/// Plays a record onto a painter, or with none only reads it.
class Player {
public:
    Player(const QByteArray& record, QPainter* painter, const PrintResources& resources, qint64 budget,
           const std::function<bool()>& goOn)
        : in_(record, budget - record.size()),
          painter_(painter),
          resources_(resources),
          goOn_(goOn),
          base_(painter ? painter->transform() : QTransform()) {
        in_.charge(cost::page);
    }

    bool play() {
        while (!in_.atEnd()) {
            const auto op = Op(in_.number<quint8>());
            if (op == Op::End) return in_.atEnd();
            in_.charge(cost::operation);
            step(op);
            if (!goesOn()) return false;
        }
        return false;
    }

    /// Its bytes and what was charged.
    qint64 cost(const QByteArray& record) const { return record.size() + in_.cost(); }

private:
    void step(Op op) {
        switch (op) {
            case Op::Pen:
                pen_ = placed(pens_);
                checkPen();
                return paint(qOverload<const QPen&>(&QPainter::setPen), pen_);
            case Op::Brush:
                brush_ = placed(brushes_);
                return paint(qOverload<const QBrush&>(&QPainter::setBrush), brush_);
            case Op::BrushOrigin: return paint(qOverload<const QPointF&>(&QPainter::setBrushOrigin), take<QPointF>());
            case Op::Background: return paint(&QPainter::setBackground, placed(brushes_));
            case Op::BackgroundMode: return paint(&QPainter::setBackgroundMode, in_.choice<Qt::BGMode>(Qt::OpaqueMode));
            case Op::Transform: {
                const QTransform transform = take<QTransform>();
                transform_ = transform;
                scale_ = std::max(std::hypot(transform.m11(), transform.m12()),
                                  std::hypot(transform.m21(), transform.m22()));
                if (!in_.check(transform.isAffine() && scale_ <= largestScale) || !checkPen() || !isPainted()) return;
                painter_->setTransform(transform * base_);
                return;
            }
            case Op::ClipEnabled: return paint(&QPainter::setClipping, in_.choice<bool>(1));
            case Op::ClipRegion: {
                const auto operation = in_.choice<Qt::ClipOperation>(Qt::IntersectClip);
                std::vector<QRect> rects;
                in_.read(rects);
                if (!in_.check(isBanded(rects)) || !isPainted()) return;
                QRegion region;
                region.setRects(rects.data(), int(rects.size()));
                painter_->setClipRegion(region, operation);
                return;
            }
            case Op::ClipPath: {
                const auto operation = in_.choice<Qt::ClipOperation>(Qt::IntersectClip);
                const QPainterPath path = take<QPainterPath>();
                fills(path.elementCount(), path.controlPointRect().height());
                return paint(&QPainter::setClipPath, path, operation);
            }
            case Op::Hints: {
                const QPainter::RenderHints hints(in_.number<qint32>());
                if (!isPainted()) return;
                painter_->setRenderHints(~hints, false);
                painter_->setRenderHints(hints, true);
                return;
            }
            case Op::CompositionMode:
                return paint(&QPainter::setCompositionMode,
                             in_.choice<QPainter::CompositionMode>(QPainter::RasterOp_NotDestination));
            case Op::Opacity: return paint(&QPainter::setOpacity, in_.number<double>());
            case Op::Rects: return all<QRect>(qOverload<const QRect*, int>(&QPainter::drawRects), 4);
            case Op::RectsF: return all<QRectF>(qOverload<const QRectF*, int>(&QPainter::drawRects), 4);
            case Op::Lines: return all<QLine>(qOverload<const QLine*, int>(&QPainter::drawLines), 2);
            case Op::LinesF: return all<QLineF>(qOverload<const QLineF*, int>(&QPainter::drawLines), 2);
            case Op::Ellipse: return ellipse<QRect>();
            case Op::EllipseF: return ellipse<QRectF>();
            case Op::Path: {
                const QPainterPath path = take<QPainterPath>();
                strokes(path.elementCount());
                if (isFilled()) {
                    fills(path.elementCount(), path.controlPointRect().height());
                    covers(path.controlPointRect());
                }
                return paint(&QPainter::drawPath, path);
            }
            case Op::Points: return all<QPoint>(qOverload<const QPoint*, int>(&QPainter::drawPoints), 1);
            case Op::PointsF: return all<QPointF>(qOverload<const QPointF*, int>(&QPainter::drawPoints), 1);
            case Op::Polygon: return polygon<QPoint>();
            case Op::PolygonF: return polygon<QPointF>();
            case Op::Image: {
                const QRectF rect = take<QRectF>();
                const QImage& image = printImage();
                const QRectF part = take<QRectF>();
                const Qt::ImageConversionFlags flags(in_.number<qint32>());
                if (isPainted()) painter_->drawImage(rect, image, part, flags);
                return;
            }
            case Op::Text: return text();
            case Op::End: break;
        }
        in_.fail();
    }

    bool isPainted() const { return in_.ok() && painter_; }

    /// Always while the record is only read.
    bool goesOn() {
        if (isPainted() && goOn_ && !goOn_()) in_.fail();
        return in_.ok();
    }

    template <typename Value>
    Value take() {
        return in_.take<Value>();
    }

    template <typename... Arguments, typename... Values>
    void paint(void (QPainter::*paint)(Arguments...), const Values&... values) {
        if (isPainted()) (painter_->*paint)(values...);
    }

    /// The pen as Qt draws it, whose width is held within the widest whenever it or the transform changes: a
    /// cosmetic pen is as wide at every scale, and no line is drawn thinner than a dot.
    bool checkPen() {
        const qreal width = pen_.isCosmetic() ? pen_.widthF() : pen_.widthF() * scale_;
        drawnPen_ = pen_.style() == Qt::NoPen ? 0 : std::max(width, qreal(1));
        return in_.check(drawnPen_ <= widestPen);
    }

    /// What Qt must draw of the outline of a shape of `points`, held within what one page may make it draw.
    void strokes(qint64 points) {
        strokedDots_ += double(points) * drawnPen_;
        in_.check(strokedDots_ <= records::mostStrokedDots);
    }

    /// Qt fills a shape line by line, crossing each of its edges on every line that it spans.
    void fills(qint64 points, qreal height) {
        filledCrossings_ += double(points) * (height * scale_ + 1);
        in_.check(filledCrossings_ <= records::mostFilledCrossings);
    }

    /// Of the sheet, what a fill within `bounds` in the record covers as drawn.
    void covers(const QRectF& bounds) {
        const QRectF drawn =
            transform_.mapRect(bounds.normalized()) & QRectF(0, 0, records::sheetSide, records::sheetSide);
        filledDots_ += drawn.width() * drawn.height();
        in_.check(filledDots_ <= records::mostFilledDots);
    }

    bool isFilled() const { return brush_.style() != Qt::NoBrush; }

    /// Its outline is four curves.
    template <typename Rect>
    void ellipse() {
        const Rect rect = take<Rect>();
        strokes(4);
        if (isFilled()) covers(rect);
        paint(qOverload<const Rect&>(&QPainter::drawEllipse), rect);
    }

    /// In slices, between which the play may end: a page may hold a million points. Each item of `points` points.
    template <typename Item>
    void all(void (QPainter::*paint)(const Item*, int), int points) {
        constexpr int slice = 4'096;
        std::vector<Item> items;
        in_.read(items);
        strokes(qint64(items.size()) * points);
        if constexpr (std::is_same_v<Item, QRect> || std::is_same_v<Item, QRectF>) {
            if (isFilled()) {
                for (const Item& item : items) covers(item);
            }
        }
        for (size_t at = 0; at < items.size() && isPainted() && (at == 0 || goesOn()); at += slice)
            (painter_->*paint)(items.data() + at, int(std::min(items.size() - at, size_t(slice))));
    }

    /// In the record; its height is the span of the lines that Qt fills the polygon by.
    template <typename Point>
    static QRectF boundsOf(const std::vector<Point>& points) {
        if (points.empty()) return {};
        qreal left = points.front().x(), right = left, top = points.front().y(), bottom = top;
        for (const Point& point : points) {
            left = std::min<qreal>(left, point.x()), right = std::max<qreal>(right, point.x());
            top = std::min<qreal>(top, point.y()), bottom = std::max<qreal>(bottom, point.y());
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }

    template <typename Point>
    void polygon() {
        const auto mode = in_.choice<QPaintEngine::PolygonDrawMode>(QPaintEngine::PolylineMode);
        std::vector<Point> points;
        in_.read(points);
        strokes(qint64(points.size()));
        if (mode != QPaintEngine::PolylineMode && isFilled()) {
            const QRectF bounds = boundsOf(points);
            fills(qint64(points.size()), bounds.height());
            covers(bounds);
        }
        if (!isPainted()) return;
        const int count = int(points.size());
        switch (mode) {
            case QPaintEngine::PolylineMode: return painter_->drawPolyline(points.data(), count);
            case QPaintEngine::ConvexMode: return painter_->drawConvexPolygon(points.data(), count);
            case QPaintEngine::WindingMode: return painter_->drawPolygon(points.data(), count, Qt::WindingFill);
            case QPaintEngine::OddEvenMode: return painter_->drawPolygon(points.data(), count, Qt::OddEvenFill);
        }
    }

    /// On the baseline where the layout put it, as the layout itself paints it, left to right in the order recorded;
    /// a justified run spread to its width, which Qt does only within a box that it fills from the top of the font.
    void text() {
        const quint32 place = in_.number<quint32>();
        if (!in_.check(place < resources_.fonts.size())) return;
        const QFont& font = resources_.fonts[place];
        in_.charge(cost::of(font));
        const QPointF at = take<QPointF>();
        const QString text = take<QString>();
        const qreal justifiedWidth = in_.number<double>();
        if (!in_.check(justifiedWidth >= 0 && justifiedWidth <= records::widestJustifiedRun) || !isPainted()) return;
        auto played = playedFonts_.find(place);
        if (played == playedFonts_.end()) played = playedFonts_.emplace(place, fontOf(font)).first;
        painter_->setFont(played->second);
        if (justifiedWidth == 0) return painter_->drawText(at, text, Qt::TextForceLeftToRight, 0);
        const qreal ascent = QFontMetricsF(played->second, painter_->device()).ascent();
        painter_->drawText(QRectF(at.x(), at.y() - ascent, justifiedWidth, 1),
                           Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight | Qt::AlignJustify |
                               Qt::TextJustificationForced,
                           text);
    }

    /// The value at the place in its table that the record gives, the place after the last bringing the value. An
    /// empty value, and the reading ended, when there is no such place.
    template <typename Value>
    Value placed(std::vector<Value>& table) {
        const quint32 place = in_.number<quint32>();
        if (in_.check(place <= table.size()) && place == table.size()) table.push_back(read<Value>());
        if (!in_.ok()) return {};
        return table[place];
    }

    /// An empty image, and the reading ended, when the print has none at the place that the record gives.
    const QImage& printImage() {
        const quint32 place = in_.number<quint32>();
        return in_.check(place < resources_.images.size()) ? resources_.images[place] : emptyImage_;
    }

    template <typename Value>
    Value read() {
        if constexpr (std::is_same_v<Value, QPen>) {
            return readPen();
        } else {
            return readBrush();
        }
    }

    /// Each value checked, so that no pen, brush or font that Qt would take an age to paint comes of a garbled record.
    QPen readPen() {
        const auto style = in_.choice<Qt::PenStyle>(Qt::CustomDashLine);
        const auto cap = Qt::PenCapStyle(in_.number<quint16>());
        const auto join = Qt::PenJoinStyle(in_.number<quint16>());
        in_.check(
            (cap == Qt::FlatCap || cap == Qt::SquareCap || cap == Qt::RoundCap) &&
            (join == Qt::MiterJoin || join == Qt::BevelJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin));
        const qreal width = in_.number<double>();
        const qreal miterLimit = in_.number<double>();
        const bool isCosmetic = in_.choice<bool>(1);
        const qreal dashOffset = in_.number<double>();
        std::vector<qreal> dashes;
        in_.read(dashes);
        in_.check(width >= 0 && width <= widestPen && dashes.size() <= 1000 &&
                  std::all_of(dashes.begin(), dashes.end(), [](qreal dash) { return dash >= 0; }));
        QPen pen(readBrush(), width, style, cap, join);
        pen.setMiterLimit(miterLimit);
        pen.setCosmetic(isCosmetic);
        if (style == Qt::CustomDashLine) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        pen.setDashOffset(dashOffset);
        return pen;
    }

    QBrush readBrush() {
        const auto style = Qt::BrushStyle(in_.number<quint8>());
        const auto color = take<QColor>();
        const auto transform = take<QTransform>();
        QBrush brush;
        if (style == Qt::TexturePattern) {
            brush.setTextureImage(printImage());
        } else if (in_.check(style <= Qt::DiagCrossPattern)) {
            brush.setStyle(style);
        }
        brush.setColor(color);
        brush.setTransform(transform);
        return brush;
    }

    /// Of the pixel size at which the text was laid out: the painter gives every font it takes the device's resolution.
    /// Made anew from what it is, so that it shares nothing with the print's font: Qt keeps what it matched of a font
    /// for the thread that used it, and the pages may play in other threads.
    QFont fontOf(const QFont& printFont) const {
        records::Writer description;
        description.put(printFont);
        QFont font = Reader(description.bytes, std::numeric_limits<qint64>::max()).take<QFont>();
        if (font.pixelSize() <= 0)
            font.setPointSizeF(font.pointSizeF() * dotsPerInch / painter_->device()->logicalDpiY());
        return font;
    }

    Reader in_;
    QPainter* painter_;
    const PrintResources& resources_;
    const std::function<bool()> goOn_;
    const QTransform base_;
    /// The record's transform, and its scale, by which the pen's width grows as drawn.
    QTransform transform_;
    qreal scale_ = 1;
    QPen pen_;
    QBrush brush_;
    qreal drawnPen_ = 1;
    double strokedDots_ = 0;
    double filledCrossings_ = 0;
    double filledDots_ = 0;
    std::vector<QPen> pens_;
    std::vector<QBrush> brushes_;
    /// By their places in the print, as this device plays them: made once a page.
    std::unordered_map<quint32, QFont> playedFonts_;
    const QImage emptyImage_;
};

}  // namespace

RecordCost readRecord(const QByteArray& record, const PrintResources& resources, qint64 budget) {
    Player player(record, nullptr, resources, budget, {});
    const bool reads = player.play();
    return {reads, player.cost(record)};
}

bool playRecord(const QByteArray& record, QPainter& painter, const PrintResources& resources,
                const std::function<bool()>& goOn) {
    return Player(record, &painter, resources, std::numeric_limits<qint64>::max(), goOn).play();
}

}  // namespace ezu
