#include "platform/report/windows/page_records.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/report/windows/pages.h"

namespace ezu {
namespace {

/// Of the images, written as Qt writes them.
constexpr QDataStream::Version version = QDataStream::Qt_6_4;
/// No coordinate, size or factor of a page comes near it, even of a document a million dots long; a record that holds
/// a larger one is garbled.
constexpr double largestNumber = 1e9;
/// Dots: three sheets' length. Qt takes seconds to stroke a rule far wider than the sheet, which only a garbled record
/// holds.
constexpr double widestPen = 10'000;

/// What a record holds, one byte before each operation. A pen, brush, font or image is referred to by its place in the
/// page's table of them: the place after the last brings the new value itself.
enum class Op : quint8 {
    Pen,
    Brush,
    BrushOrigin,
    Background,
    BackgroundMode,
    Transform,
    ClipEnabled,
    ClipRegion,
    ClipPath,
    Hints,
    CompositionMode,
    Opacity,
    Rects,
    RectsF,
    Lines,
    LinesF,
    Ellipse,
    EllipseF,
    Path,
    Points,
    PointsF,
    Polygon,
    PolygonF,
    Image,
    Pixmap,
    TiledPixmap,
    Text,
    /// The last byte of every record, so that one cut between operations does not read as a page with less on it.
    End,
};

/// Little-endian whatever the machine, so that a record reads the same on every system.
class Writer {
public:
    QByteArray bytes;

    void put(Op op) { put(quint8(op)); }
    template <typename Number, std::enable_if_t<std::is_arithmetic_v<Number>, bool> = true>
    void put(Number number) {
        if constexpr (std::is_floating_point_v<Number>) {
            quint64 bits = 0;
            const double value = number;
            std::memcpy(&bits, &value, sizeof(bits));
            put(bits);
        } else {
            char place[sizeof(Number)];
            qToLittleEndian(number, place);
            bytes.append(place, sizeof(place));
        }
    }
    void put(const QPoint& point) { put(qint32(point.x())), put(qint32(point.y())); }
    void put(const QPointF& point) { put(point.x()), put(point.y()); }
    void put(const QRect& rect) { put(rect.topLeft()), put(qint32(rect.width())), put(qint32(rect.height())); }
    void put(const QRectF& rect) { put(rect.topLeft()), put(rect.width()), put(rect.height()); }
    void put(const QLine& line) { put(line.p1()), put(line.p2()); }
    void put(const QLineF& line) { put(line.p1()), put(line.p2()); }
    void put(const QTransform& t) {
        for (const qreal factor : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
            put(factor);
    }
    void put(const QPainterPath& path) {
        put(quint8(path.fillRule()));
        put(quint32(path.elementCount()));
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            put(quint8(element.type));
            put(QPointF(element));
        }
    }
    void put(const QColor& color) {
        const QRgba64 rgba = color.rgba64();
        for (const quint16 part : {rgba.red(), rgba.green(), rgba.blue(), rgba.alpha()}) put(part);
    }
    void put(const QString& text) {
        put(quint32(text.size()));
        const qsizetype at = bytes.size();
        bytes.resize(at + text.size() * 2);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + at);
    }
    template <typename Item>
    void put(const Item* items, int count) {
        put(quint32(count));
        for (int i = 0; i < count; ++i) put(items[i]);
    }
    /// As Qt writes it, with its length.
    template <typename Value>
    void putWhole(const Value& value) {
        QByteArray whole;
        QDataStream stream(&whole, QIODevice::WriteOnly);
        stream.setVersion(version);
        stream << value;
        put(quint32(whole.size()));
        bytes.append(whole);
    }
};

/// Of a record that may be garbled or cut anywhere: each count is held against what is left, and the first value that
/// does not read ends the reading.
class Reader {
public:
    explicit Reader(const QByteArray& record) : at_(record.constData()), end_(at_ + record.size()) {}

    bool atEnd() const { return at_ == end_; }
    bool ok() const { return ok_; }
    void fail() {
        ok_ = false;
        at_ = end_;
    }
    /// False, and the reading ends, unless it holds.
    bool check(bool condition) {
        if (!condition) fail();
        return ok_;
    }

    template <typename Number>
    Number number() {
        if constexpr (std::is_floating_point_v<Number>) {
            const quint64 bits = number<quint64>();
            double value = 0;
            std::memcpy(&value, &bits, sizeof(value));
            return check(std::isfinite(value) && std::abs(value) <= largestNumber) ? value : 0;
        } else {
            if (!check(end_ - at_ >= qsizetype(sizeof(Number)))) return 0;
            const Number value = qFromLittleEndian<Number>(at_);
            at_ += sizeof(Number);
            return value;
        }
    }
    /// Of `limit` values at most, so that an enumeration reads only as one of its own.
    template <typename Enumeration>
    Enumeration choice(int limit) {
        const quint8 value = number<quint8>();
        return check(value <= limit) ? Enumeration(value) : Enumeration(0);
    }
    /// A count of items of `itemSize` bytes each, which must all be there.
    int count(qsizetype itemSize) {
        const quint32 count = number<quint32>();
        return check(count <= quint32(std::numeric_limits<int>::max()) && qsizetype(count) <= (end_ - at_) / itemSize)
                   ? int(count)
                   : 0;
    }

    void read(qreal& number) { number = this->number<double>(); }
    void read(QPoint& point) { point = {number<qint32>(), number<qint32>()}; }
    void read(QPointF& point) {
        const qreal x = number<double>();
        point = {x, number<double>()};
    }
    void read(QRect& rect) {
        const QPoint at = take<QPoint>();
        const qint32 width = number<qint32>();
        rect = {at, QSize(width, number<qint32>())};
    }
    void read(QRectF& rect) {
        const QPointF at = take<QPointF>();
        const qreal width = number<double>();
        rect = {at, QSizeF(width, number<double>())};
    }
    void read(QLine& line) {
        const QPoint from = take<QPoint>();
        line = {from, take<QPoint>()};
    }
    void read(QLineF& line) {
        const QPointF from = take<QPointF>();
        line = {from, take<QPointF>()};
    }
    void read(QTransform& transform) {
        qreal m[9];
        for (qreal& factor : m) factor = number<double>();
        transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    }
    void read(QPainterPath& path) {
        path = QPainterPath();
        path.setFillRule(choice<Qt::FillRule>(Qt::WindingFill));
        const int count = this->count(1 + 2 * sizeof(double));
        for (int i = 0; i < count && ok_; ++i) {
            const auto type = choice<QPainterPath::ElementType>(QPainterPath::CurveToDataElement);
            const QPointF point = take<QPointF>();
            if (type == QPainterPath::MoveToElement) {
                path.moveTo(point);
            } else if (type == QPainterPath::LineToElement) {
                path.lineTo(point);
            } else if (check(type == QPainterPath::CurveToElement && i + 2 < count)) {
                // Its two data elements follow it.
                QPointF data[2];
                for (QPointF& end : data) {
                    check(choice<QPainterPath::ElementType>(QPainterPath::CurveToDataElement) ==
                          QPainterPath::CurveToDataElement);
                    end = take<QPointF>();
                }
                path.cubicTo(point, data[0], data[1]);
                i += 2;
            }
        }
    }
    void read(QColor& color) {
        quint16 parts[4];
        for (quint16& part : parts) part = number<quint16>();
        color = QColor::fromRgba64(parts[0], parts[1], parts[2], parts[3]);
    }
    void read(QString& text) {
        const int length = count(2);
        text = QString(length, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(at_, length, text.data());
        at_ += qsizetype(length) * 2;
    }
    /// Points, lines or rectangles, each of as many bytes in the record as in memory.
    template <typename Item>
    void read(std::vector<Item>& items) {
        items.resize(size_t(count(sizeof(Item))));
        for (Item& item : items) read(item);
    }
    /// As Qt wrote it, to its length and no further.
    template <typename Value>
    void readWhole(Value& value) {
        const int length = count(1);
        QDataStream stream(QByteArray::fromRawData(at_, length));
        stream.setVersion(version);
        stream >> value;
        at_ += length;
        check(stream.status() == QDataStream::Ok && stream.atEnd());
    }

    template <typename Value>
    Value take() {
        Value value{};
        read(value);
        return value;
    }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

/// The region as Qt keeps it: rectangles in bands from the top, each band from the left. The region is made of them
/// as they stand, which only rectangles in that order may be.
bool isBanded(const std::vector<QRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isEmpty()) return false;
        if (i == 0) continue;
        const QRect& before = rects[i - 1];
        const bool sameBand = rects[i].top() == before.top() && rects[i].bottom() == before.bottom();
        if (sameBand ? rects[i].left() <= before.right() + 1 : rects[i].top() <= before.bottom()) return false;
    }
    return true;
}

/// The values of a page that are recorded once: the place of each, found by a cheap hash and then compared whole.
template <typename Value>
class Distinct {
public:
    /// Its place, and whether it has just been added.
    std::pair<quint32, bool> place(const Value& value, size_t hash) {
        for (auto [at, end] = places_.equal_range(hash); at != end; ++at) {
            if (values_[at->second] == value) return {at->second, false};
        }
        places_.emplace(hash, quint32(values_.size()));
        values_.push_back(value);
        return {quint32(values_.size() - 1), true};
    }

private:
    std::vector<Value> values_;
    std::unordered_multimap<size_t, quint32> places_;
};

size_t hashOf(const QPen& pen) {
    return qHashMulti(0, pen.color().rgba64(), pen.widthF(), int(pen.style()), int(pen.brush().style()));
}

size_t hashOf(const QBrush& brush) {
    return qHashMulti(0, brush.color().rgba64(), int(brush.style()));
}

}  // namespace

/// Writes what a painter does as it comes, without a pass over the painted shapes.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(bool mayJustify) : QPaintEngine(AllFeatures), mayJustify_(mayJustify) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        // In the order in which they play: a clip is in the coordinates of the transform before it. The painter's
        // font is not recorded: each text brings its own.
        if (flags & DirtyPen) use(Op::Pen, pens_, state.pen(), pen_);
        if (flags & DirtyBrush) use(Op::Brush, brushes_, state.brush(), brush_);
        if (flags & DirtyBrushOrigin) out_.put(Op::BrushOrigin), out_.put(state.brushOrigin());
        if (flags & DirtyBackground) use(Op::Background, brushes_, state.backgroundBrush(), background_);
        if (flags & DirtyBackgroundMode) out_.put(Op::BackgroundMode), out_.put(quint8(state.backgroundMode()));
        if (flags & DirtyTransform) out_.put(Op::Transform), out_.put(state.transform());
        if (flags & DirtyClipEnabled) out_.put(Op::ClipEnabled), out_.put(quint8(state.isClipEnabled()));
        if (flags & DirtyClipRegion) {
            out_.put(Op::ClipRegion);
            out_.put(quint8(state.clipOperation()));
            const QRegion region = state.clipRegion();
            out_.put(quint32(region.rectCount()));
            for (const QRect& rect : region) out_.put(rect);
        }
        if (flags & DirtyClipPath) {
            out_.put(Op::ClipPath);
            out_.put(quint8(state.clipOperation()));
            out_.put(state.clipPath());
        }
        if (flags & DirtyHints) out_.put(Op::Hints), out_.put(qint32(state.renderHints()));
        if (flags & DirtyCompositionMode) out_.put(Op::CompositionMode), out_.put(quint8(state.compositionMode()));
        if (flags & DirtyOpacity) out_.put(Op::Opacity), out_.put(state.opacity());
    }

    void drawRects(const QRect* rects, int count) override { out_.put(Op::Rects), out_.put(rects, count); }
    void drawRects(const QRectF* rects, int count) override { out_.put(Op::RectsF), out_.put(rects, count); }
    void drawLines(const QLine* lines, int count) override { out_.put(Op::Lines), out_.put(lines, count); }
    void drawLines(const QLineF* lines, int count) override { out_.put(Op::LinesF), out_.put(lines, count); }
    void drawEllipse(const QRect& rect) override { out_.put(Op::Ellipse), out_.put(rect); }
    void drawEllipse(const QRectF& rect) override { out_.put(Op::EllipseF), out_.put(rect); }
    void drawPath(const QPainterPath& path) override { out_.put(Op::Path), out_.put(path); }
    void drawPoints(const QPoint* points, int count) override { out_.put(Op::Points), out_.put(points, count); }
    void drawPoints(const QPointF* points, int count) override { out_.put(Op::PointsF), out_.put(points, count); }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        out_.put(Op::Polygon), out_.put(quint8(mode)), out_.put(points, count);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        out_.put(Op::PolygonF), out_.put(quint8(mode)), out_.put(points, count);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& part,
                   Qt::ImageConversionFlags flags) override {
        out_.put(Op::Image), out_.put(rect), refer(image), out_.put(part), out_.put(qint32(flags));
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& part) override {
        out_.put(Op::Pixmap), out_.put(rect), refer(pixmap.toImage()), out_.put(part);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& from) override {
        out_.put(Op::TiledPixmap), out_.put(rect), refer(pixmap.toImage()), out_.put(from);
    }
    /// The text as it is, which plays as it would on the device; its lines, which the painter draws after it, are
    /// recorded apart.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // Glyphs with no text, as a path.
        if (item.text().isEmpty()) return QPaintEngine::drawTextItem(at, item);
        QFont font = item.font();
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        const auto [place, isNew] = fonts_.place(font, qHash(font));
        out_.put(Op::Text);
        out_.put(place);
        if (isNew) write(font);
        const Run run = mayJustify_ ? runOf(item) : Run{item.text()};
        out_.put(at);
        out_.put(run.text);
        out_.put(run.justifiedWidth);
    }

    QByteArray record() const { return out_.bytes + char(Op::End); }

private:
    /// A run of text as it plays. The public item does not tell whether its line is justified, but a justified run is
    /// wider than its text: it plays spread to the width that its spaces were spread to. Its spaces at the end are left
    /// out, since they show nothing and a line spreads only the spaces within it.
    struct Run {
        QString text;
        qreal justifiedWidth = 0;
    };

    static Run runOf(const QTextItem& item) {
        // Dots: far less than any justified line spreads, far more than two measures of one text differ.
        constexpr qreal slack = 0.5;
        const QString text = item.text();
        const auto isSpace = [](QChar letter) { return letter.isSpace(); };
        const auto spaces = std::count_if(text.begin(), text.end(), isSpace);
        if (spaces == 0) return {text};
        const QFontMetricsF metrics(item.font());
        const qreal added = item.width() - metrics.horizontalAdvance(text);
        if (added <= slack) return {text};
        const auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
        const auto within = std::count_if(text.begin(), end, isSpace);
        const QString shown(text.begin(), end - text.begin());
        if (within == 0) return {shown};
        return {shown, metrics.horizontalAdvance(shown) + added * qreal(within) / qreal(spaces)};
    }

    template <typename Value>
    void use(Op op, Distinct<Value>& table, const Value& value, qint64& current) {
        const auto [place, isNew] = table.place(value, hashOf(value));
        if (place == current) return;
        current = place;
        out_.put(op);
        out_.put(place);
        if (isNew) write(value);
    }

    /// What the public interface of each value tells, which is all that a text document sets.
    void write(const QPen& pen) {
        out_.put(quint8(pen.style()));
        out_.put(quint16(pen.capStyle()));
        out_.put(quint16(pen.joinStyle()));
        out_.put(pen.widthF());
        out_.put(pen.miterLimit());
        out_.put(quint8(pen.isCosmetic()));
        out_.put(pen.dashOffset());
        const QList<qreal> dashes = pen.style() == Qt::CustomDashLine ? pen.dashPattern() : QList<qreal>();
        out_.put(dashes.constData(), int(dashes.size()));
        write(pen.brush());
    }

    /// A gradient, which no text document paints, as its colour.
    void write(const QBrush& brush) {
        const bool isGradient = brush.gradient() != nullptr;
        out_.put(quint8(isGradient ? Qt::SolidPattern : brush.style()));
        out_.put(brush.color());
        out_.put(brush.transform());
        if (brush.style() == Qt::TexturePattern) refer(brush.textureImage());
    }

    void write(const QFont& font) {
        const QStringList families = font.families();
        out_.put(quint32(families.size()));
        for (const QString& family : families) out_.put(family);
        out_.put(font.styleName());
        out_.put(font.pointSizeF());
        out_.put(qint32(font.pixelSize()));
        out_.put(qint32(font.weight()));
        out_.put(quint8(font.style()));
        out_.put(quint8(font.fixedPitch()));
        out_.put(quint8(font.kerning()));
        out_.put(qint32(font.stretch()));
        out_.put(quint8(font.capitalization()));
        out_.put(quint8(font.letterSpacingType()));
        out_.put(font.letterSpacing());
        out_.put(font.wordSpacing());
        out_.put(quint8(font.styleHint()));
        out_.put(qint32(font.styleStrategy()));
        out_.put(quint8(font.hintingPreference()));
    }

    /// Each image of the page once; the program then holds one of each content for all the pages.
    void refer(const QImage& image) {
        const auto [place, isNew] = images_.try_emplace(image.cacheKey(), quint32(images_.size()));
        out_.put(place->second);
        if (isNew) out_.putWhole(image);
    }

    const bool mayJustify_;
    Writer out_;
    Distinct<QPen> pens_;
    Distinct<QBrush> brushes_;
    Distinct<QFont> fonts_;
    std::unordered_map<qint64, quint32> images_;
    qint64 pen_ = -1;
    qint64 brush_ = -1;
    qint64 background_ = -1;
};

PageRecorder::PageRecorder(QSize size, bool mayJustify)
    : size_(size), engine_(std::make_unique<RecordingEngine>(mayJustify)) {}

PageRecorder::~PageRecorder() = default;

QPaintEngine* PageRecorder::paintEngine() const {
    return engine_.get();
}

QByteArray PageRecorder::record() const {
    return engine_->record();
}

int PageRecorder::metric(PaintDeviceMetric metric) const {
    constexpr qreal millimetresPerInch = 25.4;
    switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return qRound(size_.width() * millimetresPerInch / dotsPerInch);
        case PdmHeightMM: return qRound(size_.height() * millimetresPerInch / dotsPerInch);
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dotsPerInch;
        default: return QPaintDevice::metric(metric);
    }
}

namespace {

/// Plays a record onto a painter, or with none only reads it.
class Player {
public:
    Player(const QByteArray& record, QPainter* painter, SharedImages& images)
        : in_(record), painter_(painter), shared_(images), base_(painter ? painter->transform() : QTransform()) {}

    bool play() {
        while (!in_.atEnd()) {
            const auto op = Op(in_.number<quint8>());
            if (op == Op::End) return in_.atEnd();
            step(op);
        }
        return false;
    }

private:
    void step(Op op) {
        switch (op) {
            case Op::Pen: return paint(qOverload<const QPen&>(&QPainter::setPen), placed(pens_));
            case Op::Brush: return paint(qOverload<const QBrush&>(&QPainter::setBrush), placed(brushes_));
            case Op::BrushOrigin: return paint(qOverload<const QPointF&>(&QPainter::setBrushOrigin), take<QPointF>());
            case Op::Background: return paint(&QPainter::setBackground, placed(brushes_));
            case Op::BackgroundMode: return paint(&QPainter::setBackgroundMode, in_.choice<Qt::BGMode>(Qt::OpaqueMode));
            case Op::Transform: {
                const QTransform transform = take<QTransform>();
                if (isPainted()) painter_->setTransform(transform * base_);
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
                return paint(&QPainter::setClipPath, take<QPainterPath>(), operation);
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
            case Op::Rects: return all<QRect>(qOverload<const QRect*, int>(&QPainter::drawRects));
            case Op::RectsF: return all<QRectF>(qOverload<const QRectF*, int>(&QPainter::drawRects));
            case Op::Lines: return all<QLine>(qOverload<const QLine*, int>(&QPainter::drawLines));
            case Op::LinesF: return all<QLineF>(qOverload<const QLineF*, int>(&QPainter::drawLines));
            case Op::Ellipse: return paint(qOverload<const QRect&>(&QPainter::drawEllipse), take<QRect>());
            case Op::EllipseF: return paint(qOverload<const QRectF&>(&QPainter::drawEllipse), take<QRectF>());
            case Op::Path: return paint(&QPainter::drawPath, take<QPainterPath>());
            case Op::Points: return all<QPoint>(qOverload<const QPoint*, int>(&QPainter::drawPoints));
            case Op::PointsF: return all<QPointF>(qOverload<const QPointF*, int>(&QPainter::drawPoints));
            case Op::Polygon: return polygon<QPoint>();
            case Op::PolygonF: return polygon<QPointF>();
            case Op::Image: {
                const QRectF rect = take<QRectF>();
                const QImage& image = *placed(images_);
                const QRectF part = take<QRectF>();
                const Qt::ImageConversionFlags flags(in_.number<qint32>());
                if (isPainted()) painter_->drawImage(rect, image, part, flags);
                return;
            }
            case Op::Pixmap: {
                const QRectF rect = take<QRectF>();
                const QImage& image = *placed(images_);
                const QRectF part = take<QRectF>();
                if (isPainted()) painter_->drawPixmap(rect, QPixmap::fromImage(image), part);
                return;
            }
            case Op::TiledPixmap: {
                const QRectF rect = take<QRectF>();
                const QImage& image = *placed(images_);
                const QPointF from = take<QPointF>();
                if (isPainted()) painter_->drawTiledPixmap(rect, QPixmap::fromImage(image), from);
                return;
            }
            case Op::Text: return text();
            case Op::End: break;
        }
        in_.fail();
    }

    bool isPainted() const { return in_.ok() && painter_; }

    template <typename Value>
    Value take() {
        return in_.take<Value>();
    }

    template <typename... Arguments, typename... Values>
    void paint(void (QPainter::*paint)(Arguments...), const Values&... values) {
        if (isPainted()) (painter_->*paint)(values...);
    }

    template <typename Item>
    void all(void (QPainter::*paint)(const Item*, int)) {
        std::vector<Item> items;
        in_.read(items);
        if (isPainted()) (painter_->*paint)(items.data(), int(items.size()));
    }

    template <typename Point>
    void polygon() {
        const auto mode = in_.choice<QPaintEngine::PolygonDrawMode>(QPaintEngine::PolylineMode);
        std::vector<Point> points;
        in_.read(points);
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
        const QFont font = placed(fonts_);
        const QPointF at = take<QPointF>();
        const QString text = take<QString>();
        const qreal justifiedWidth = in_.number<double>();
        if (!in_.check(justifiedWidth >= 0) || !isPainted()) return;
        painter_->setFont(font);
        if (justifiedWidth == 0) return painter_->drawText(at, text, Qt::TextForceLeftToRight, 0);
        const qreal ascent = QFontMetricsF(font, painter_->device()).ascent();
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
        if (!in_.ok()) return none<Value>();
        return table[place];
    }

    template <typename Value>
    Value none() const {
        if constexpr (std::is_same_v<Value, const QImage*>) {
            return &empty_;
        } else {
            return {};
        }
    }

    template <typename Value>
    Value read() {
        if constexpr (std::is_same_v<Value, QFont>) {
            return fontOf(readFont());
        } else if constexpr (std::is_same_v<Value, const QImage*>) {
            QImage image;
            in_.readWhole(image);
            return shared(image);
        } else if constexpr (std::is_same_v<Value, QPen>) {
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
            brush.setTextureImage(*placed(images_));
        } else if (in_.check(style <= Qt::DiagCrossPattern)) {
            brush.setStyle(style);
        }
        brush.setColor(color);
        brush.setTransform(transform);
        return brush;
    }

    QFont readFont() {
        QStringList families(in_.count(4));
        for (QString& family : families) family = take<QString>();
        QFont font;
        font.setFamilies(families);
        font.setStyleName(take<QString>());
        const qreal pointSize = in_.number<double>();
        const qint32 pixelSize = in_.number<qint32>();
        const qint32 weight = in_.number<qint32>();
        font.setStyle(in_.choice<QFont::Style>(QFont::StyleOblique));
        font.setFixedPitch(in_.choice<bool>(1));
        font.setKerning(in_.choice<bool>(1));
        const qint32 stretch = in_.number<qint32>();
        font.setCapitalization(in_.choice<QFont::Capitalization>(QFont::Capitalize));
        const auto spacing = in_.choice<QFont::SpacingType>(QFont::AbsoluteSpacing);
        const qreal letterSpacing = in_.number<double>();
        font.setWordSpacing(in_.number<double>());
        const auto hint = in_.choice<QFont::StyleHint>(QFont::Fantasy);
        font.setStyleHint(hint, QFont::StyleStrategy(in_.number<qint32>()));
        font.setHintingPreference(in_.choice<QFont::HintingPreference>(QFont::PreferFullHinting));
        const bool sized = pixelSize > 0 ? pixelSize <= largestNumber : pointSize > 0;
        if (!in_.check(sized && weight >= 1 && weight <= 1000 && stretch >= 0 && stretch <= 4000)) return {};
        if (pixelSize > 0) {
            font.setPixelSize(pixelSize);
        } else {
            font.setPointSizeF(pointSize);
        }
        font.setWeight(QFont::Weight(weight));
        font.setStretch(stretch);
        font.setLetterSpacing(spacing, letterSpacing);
        return font;
    }

    /// Of the pixel size at which the text was laid out: the painter gives every font it takes the device's resolution.
    QFont fontOf(QFont font) const {
        if (!isPainted()) return {};
        if (font.pixelSize() <= 0)
            font.setPointSizeF(font.pointSizeF() * dotsPerInch / painter_->device()->logicalDpiY());
        return font;
    }

    const QImage* shared(const QImage& image) {
        if (!isPainted()) return &empty_;
        QCryptographicHash content(QCryptographicHash::Sha256);
        const int shape[] = {int(image.format()), image.width(), image.height(), int(image.bytesPerLine())};
        content.addData(QByteArrayView(reinterpret_cast<const char*>(shape), sizeof(shape)));
        content.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        return &shared_.try_emplace(content.result(), image).first->second;
    }

    Reader in_;
    QPainter* painter_;
    SharedImages& shared_;
    const QTransform base_;
    std::vector<QPen> pens_;
    std::vector<QBrush> brushes_;
    std::vector<QFont> fonts_;
    std::vector<const QImage*> images_;
    const QImage empty_;
};

}  // namespace

bool playRecord(const QByteArray& record, QPainter* painter, SharedImages& images) {
    return Player(record, painter, images).play();
}

}  // namespace ezu
