#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

// The page record, which ezu-print writes as a page is painted and the program reads as it plays it: the operations,
// and how each value of them is written and read.
namespace ezu::records {

/// No coordinate, size or factor of a page comes near it, even of a document a million dots long; a record that holds
/// a larger one is garbled.
constexpr double largestNumber = 1e9;
/// Dots: a third of the sheet's width. Qt takes an age to stroke shapes under a pen far wider, which only a garbled
/// record holds.
constexpr double widestPen = 1'000;
/// Dots: ten times the widest table that fits a sheet once reduced. Qt takes minutes to spread a run far wider.
constexpr double widestJustifiedRun = 100'000;
/// No line of a page holds so many letters, nor a family's name, nor a path so many elements: the shapes of a few
/// words.
constexpr int longestRun = 10'000;
constexpr int longestPath = 100'000;
/// Bytes: a font as written, its family and style named at their longest and its numbers.
constexpr qsizetype longestFont = 2 * (sizeof(quint32) + 2 * longestRun) + 64;
/// Dots: the side of an image that no sheet at this resolution holds.
constexpr int widestImage = 20'000;
/// What Qt must draw of a page, which takes it an age, or gigabytes, far past these: a page paints at 1:1, moved
/// about; a shape stroked costs its points times its pen's width as drawn; a shape filled or clipped to, its points
/// times its height as drawn, the most crossings of its edges with the lines that Qt fills it by.
constexpr double largestScale = 50;
constexpr double mostStrokedDots = 50'000;
constexpr double mostFilledCrossings = 100'000;
/// Dots at 1:1 that the fills of a page may cover, each counted by the part of the sheet that it covers as drawn: ten
/// sheets. Qt paints every dot of a fill, with a pen or without.
constexpr double mostFilledDots = 10.0 * 2480 * 3508;
/// The sheet in either orientation, in dots at 1:1: no fill covers more of it than that.
constexpr double sheetSide = 3508;

/// What a page costs the program beyond its bytes, in bytes: what a device keeps of each thing on it when it plays
/// (a preview keeps every page it is given), and what the player makes of it meanwhile.
namespace cost {
constexpr qint64 page = 4'096;
constexpr qint64 operation = 8;
/// Of a point, line, rectangle or dash, and of an element of a path.
constexpr qint64 item = 8;
constexpr qint64 letter = 2;

/// Of a font: what the print's table of them keeps of it, and a preview again with each run in it.
inline qint64 of(const QFont& font) {
    constexpr qint64 itself = 64;
    constexpr qint64 eachFamily = 32;
    qint64 bytes = itself + font.styleName().size() * letter;
    for (const QString& family : font.families()) bytes += eachFamily + family.size() * letter;
    return bytes;
}
}  // namespace cost

/// What a record holds, one byte before each operation. A pen or brush is referred to by its place in the page's table
/// of them: the place after the last brings the new value itself. An image or a font is referred to by its place among
/// those of the whole print, each of which comes once, before the first page that shows it.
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
    /// Also a pixmap, which plays as its image.
    Image,
    Text,
    /// The last byte of every record, so that one cut between operations does not read as a page with less on it.
    End,
};

/// The bytes of a line of an image that hold its pixels, without the padding after them.
inline qsizetype lineBytes(QImage::Format format, int width) {
    return (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
}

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
    /// Of its families only the first, which is the one that Qt matched where the page was laid out.
    void put(const QFont& font) {
        put(font.family());
        put(font.styleName());
        put(font.pointSizeF());
        put(qint32(font.pixelSize()));
        put(qint32(font.weight()));
        put(quint8(font.style()));
        put(quint8(font.fixedPitch()));
        put(quint8(font.kerning()));
        put(qint32(font.stretch()));
        put(quint8(font.capitalization()));
        put(quint8(font.letterSpacingType()));
        put(font.letterSpacing());
        put(font.wordSpacing());
        put(quint8(font.styleHint()));
        put(qint32(font.styleStrategy()));
        put(quint8(font.hintingPreference()));
    }
    template <typename Item>
    void put(const Item* items, int count) {
        put(quint32(count));
        for (int i = 0; i < count; ++i) put(items[i]);
    }
    /// Its pixels as they are, so that reading one takes no more memory than its bytes and no decoding.
    void put(const QImage& image) {
        put(quint8(image.format()));
        put(quint32(image.width()));
        put(quint32(image.height()));
        const QList<QRgb> colours = image.colorTable();
        put(colours.constData(), int(colours.size()));
        const qsizetype line = lineBytes(image.format(), image.width());
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), line);
    }
};

/// Of a record that may be garbled or cut anywhere: each count is held against what is left, and the first value that
/// does not read ends the reading. What is read is charged at its cost, which must stay within `budget`.
class Reader {
public:
    Reader(const QByteArray& record, qint64 budget)
        : at_(record.constData()), end_(at_ + record.size()), budget_(budget) {}

    bool atEnd() const { return at_ == end_; }
    bool ok() const { return ok_; }
    /// Its bytes and what was charged, past the budget when the reading ended there.
    qint64 cost() const { return spent_; }
    void charge(qint64 cost) {
        spent_ += cost;
        check(spent_ <= budget_);
    }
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
    /// A count of items of `itemSize` bytes each, which must all be there, and of at most `limit`; charged at `each`.
    int count(qsizetype itemSize, qint64 each, int limit = std::numeric_limits<int>::max()) {
        const quint32 count = number<quint32>();
        if (!check(count <= quint32(limit) && qsizetype(count) <= (end_ - at_) / itemSize)) return 0;
        charge(count * each);
        return ok_ ? int(count) : 0;
    }

    void read(qreal& number) { number = this->number<double>(); }
    void read(quint32& number) { number = this->number<quint32>(); }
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
        const int count = this->count(1 + 2 * sizeof(double), cost::item, longestPath);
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
        const int length = count(2, cost::letter, longestRun);
        text = QString(length, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(at_, length, text.data());
        at_ += qsizetype(length) * 2;
    }
    /// Points, lines or rectangles, each of as many bytes in the record as in memory.
    template <typename Item>
    void read(std::vector<Item>& items) {
        items.resize(size_t(count(sizeof(Item), cost::item)));
        for (Item& item : items) read(item);
    }
    /// Its pixels are allocated only once they are all there, and charged at what they take.
    void read(QImage& image) {
        const int format = choice<int>(QImage::NImageFormats - 1);
        const quint32 width = number<quint32>();
        const quint32 height = number<quint32>();
        std::vector<quint32> colours;
        read(colours);
        if (!check(format != QImage::Format_Invalid && width > 0 && width <= widestImage && height > 0 &&
                   height <= widestImage && colours.size() <= 256))
            return;
        const qsizetype line = lineBytes(QImage::Format(format), int(width));
        if (!check(line <= (end_ - at_) / height)) return;
        charge(line * height);
        if (!ok_) return;
        image = QImage(int(width), int(height), QImage::Format(format));
        if (!check(!image.isNull())) return;
        image.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
        for (int y = 0; y < image.height(); ++y, at_ += line) std::memcpy(image.scanLine(y), at_, size_t(line));
    }

    /// Each value checked, so that no font that Qt would take an age to paint comes of a garbled record. Without a
    /// family it is the program's own, which Qt would fall back on: a font without a family would crash the preview,
    /// which writes its family down.
    void read(QFont& font) {
        font = QFont();
        if (const auto family = take<QString>(); !family.isEmpty()) font.setFamily(family);
        font.setStyleName(take<QString>());
        const qreal pointSize = number<double>();
        const qint32 pixelSize = number<qint32>();
        const qint32 weight = number<qint32>();
        font.setStyle(choice<QFont::Style>(QFont::StyleOblique));
        font.setFixedPitch(choice<bool>(1));
        font.setKerning(choice<bool>(1));
        const qint32 stretch = number<qint32>();
        font.setCapitalization(choice<QFont::Capitalization>(QFont::Capitalize));
        const auto spacing = choice<QFont::SpacingType>(QFont::AbsoluteSpacing);
        const qreal letterSpacing = number<double>();
        font.setWordSpacing(number<double>());
        const auto hint = choice<QFont::StyleHint>(QFont::Fantasy);
        font.setStyleHint(hint, QFont::StyleStrategy(number<qint32>()));
        font.setHintingPreference(choice<QFont::HintingPreference>(QFont::PreferFullHinting));
        const bool sized = pixelSize > 0 ? pixelSize <= largestNumber : pointSize > 0;
        if (!check(sized && weight >= 1 && weight <= 1000 && stretch >= 0 && stretch <= 4000)) {
            font = QFont();
            return;
        }
        if (pixelSize > 0) {
            font.setPixelSize(pixelSize);
        } else {
            font.setPointSizeF(pointSize);
        }
        font.setWeight(QFont::Weight(weight));
        font.setStretch(stretch);
        font.setLetterSpacing(spacing, letterSpacing);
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
    const qint64 budget_;
    qint64 spent_ = 0;
    bool ok_ = true;
};

/// The region as Qt keeps it: rectangles in bands from the top, each band from the left. The region is made of them
/// as they stand, which only rectangles in that order may be.
inline bool isBanded(const std::vector<QRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isEmpty()) return false;
        if (i == 0) continue;
        const QRect& before = rects[i - 1];
        const bool sameBand = rects[i].top() == before.top() && rects[i].bottom() == before.bottom();
        if (sameBand ? rects[i].left() <= before.right() + 1 : rects[i].top() <= before.bottom()) return false;
    }
    return true;
}

}  // namespace ezu::records
