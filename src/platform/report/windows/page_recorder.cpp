#include "platform/report/windows/page_recorder.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPixmap>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>

#include "platform/report/windows/page_format.h"
#include "platform/report/windows/pages.h"

namespace ezu {
namespace {

using records::Op;
using records::Writer;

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

/// As Qt divides text into runs: the letters of no script of their own, digits and punctuation among them, take that
/// of their neighbours.
QChar::Script scriptOf(const QString& text) {
    for (const QChar letter : text) {
        const QChar::Script script = letter.script();
        if (script != QChar::Script_Common && script != QChar::Script_Inherited) return script;
    }
    return QChar::Script_Common;
}

/// Whether a font has every letter of a text that it would show: Qt draws a letter that it lacks in another.
bool hasLettersOf(const QRawFont& font, const QString& text) {
    return std::all_of(text.begin(), text.end(), [&](QChar letter) {
        return letter.isSpace() || letter.category() == QChar::Other_Control ||
               letter.category() == QChar::Other_Format || font.supportsCharacter(letter);
    });
}

/// The font that Qt draws most of a text in, as it lays the text out.
QRawFont drawingMostOf(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(oneLine);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const auto most = std::max_element(runs.begin(), runs.end(), [](const QGlyphRun& one, const QGlyphRun& other) {
        return one.glyphIndexes().size() < other.glyphIndexes().size();
    });
    return most == runs.end() ? QRawFont::fromFont(font) : most->rawFont();
}

}  // namespace

/// Writes what a painter does as it comes, without a pass over the painted shapes.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine(bool mayJustify, SentResources& sent)
        : QPaintEngine(AllFeatures), mayJustify_(mayJustify), sent_(sent) {}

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
    /// As its image: a pixmap made anew at each play would be a new image to a PDF at each page. A tiled pixmap comes
    /// here tile by tile.
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& part) override {
        drawImage(rect, pixmap.toImage(), part, Qt::AutoColor);
    }
    /// The text as it is, in the font that Qt drew it in, which plays as it would on the device; its lines, which the
    /// painter draws after it, are recorded apart.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // Glyphs with no text, as a path.
        if (item.text().isEmpty()) return QPaintEngine::drawTextItem(at, item);
        out_.put(Op::Text);
        refer(item.font(), item.text());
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

    /// Each image of the print once: the program holds it for all the pages.
    void refer(const QImage& image) {
        const auto [place, isNew] = sent_.imagePlaces.try_emplace(image.cacheKey(), quint32(sent_.imagePlaces.size()));
        out_.put(place->second);
        if (isNew) sent_.fresh.images.push_back(image);
    }

    /// Each font of the print once, in the one family that Qt drew the run in here, which the program has as well.
    /// Where the system lacks the families that the layout names, Qt draws in a twin of the same widths or in its own
    /// font; where they lack the letters of the run's script, in one that has them; and a letter that none of these
    /// has in another again, which the painter hands on as a run of its own. The program plays each run in the family
    /// that drew it, and asks after none.
    void refer(QFont font, const QString& text) {
        // The painter draws the lines after the text, and they are recorded apart.
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        const auto key = std::pair(font, int(scriptOf(text)));
        const auto drawn = sent_.drawn.constFind(key);
        if (drawn != sent_.drawn.cend() && hasLettersOf(drawn->font, text)) return out_.put(drawn->place);
        const SentResources::Drawn found = drawnIn(font, drawingMostOf(font, text));
        if (drawn == sent_.drawn.cend()) sent_.drawn.insert(key, found);
        out_.put(found.place);
    }

    /// Its place among the fonts of the print, in the family of `drawing`: as Qt names it, with its foundry where two
    /// have that name, if the font as the layout asked for it matches it.
    SentResources::Drawn drawnIn(const QFont& laidOut, const QRawFont& drawing) {
        QFont font = laidOut;
        const QString matched = QFontInfo(laidOut).family();
        const bool isMatched = matched == drawing.familyName() || matched.startsWith(drawing.familyName() + " [");
        font.setFamily(isMatched ? matched : drawing.familyName());
        auto place = sent_.fontPlaces.constFind(font);
        if (place == sent_.fontPlaces.cend()) {
            place = sent_.fontPlaces.insert(font, quint32(sent_.fontPlaces.size()));
            sent_.fresh.fonts.push_back(font);
        }
        return {drawing, *place};
    }

    const bool mayJustify_;
    Writer out_;
    Distinct<QPen> pens_;
    Distinct<QBrush> brushes_;
    SentResources& sent_;
    qint64 pen_ = -1;
    qint64 brush_ = -1;
    qint64 background_ = -1;
};

PageRecorder::PageRecorder(QSize size, bool mayJustify, SentResources& sent)
    : size_(size), engine_(std::make_unique<RecordingEngine>(mayJustify, sent)) {}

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

}  // namespace ezu
