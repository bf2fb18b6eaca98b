#include "platform/report/windows/layout_images.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QTextFormat>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ezu {

struct LayoutImages::Picture {
    /// As the file gives it.
    QSize ownSize;
    QImage pixels;
    /// Why it is not printed; empty when it is.
    QString failure;
};

namespace {

/// The unit of the sizes that a text gives.
constexpr qreal pixelsPerInch = 96;
/// Room around the word that stands for an image, in heights of its line.
constexpr qreal wordMargin = 0.25;
/// The longest name that the word shows whole; of a longer one it shows the end, which names the file.
constexpr qsizetype longestName = 40;
/// The widest that the word stands, in widths of the text: like a logo, it leaves room beside it, in a table too, and
/// never makes the page wider, which would print the whole report reduced.
constexpr qreal widestWord = 0.5;
/// The longest side of an image, in pixels of the text, 2.6 m: to take in a longer one the report would print reduced
/// to nothing, and beyond it Qt's layout runs out of numbers.
constexpr qreal longestSide = 10'000;

qreal dotsPerInch(const QTextDocument& text) {
    const QPaintDevice* device = text.documentLayout()->paintDevice();
    return device ? device->logicalDpiY() : pixelsPerInch;
}

/// As Qt sizes an image, in whole pixels of 96 to the inch: as wide and as high as the text says, one of them that it
/// leaves out in proportion to the other, or else as large as the file. In floating point, since a text may say
/// `width="1e10"`.
QSizeF sizeInText(const QTextImageFormat& format, QSize ownSize) {
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    QSizeF size(std::round(format.width()), std::round(format.height()));
    if (!hasWidth) {
        size.setWidth(hasHeight ? std::round(size.height() * (ownSize.width() / qreal(ownSize.height())))
                                : ownSize.width());
    }
    if (!hasHeight) {
        size.setHeight(hasWidth ? std::round(size.width() * (ownSize.height() / qreal(ownSize.width())))
                                : ownSize.height());
    }
    return size;
}

/// Why an image that could be read does not print at the size that the text gives it; empty when it does.
QString whyUnplaced(const QTextImageFormat& format, QSize ownSize) {
    const QSizeF size = sizeInText(format, ownSize);
    // Qt reads `width="50%"` as -2 and `width="-5"` as it stands: either printed nothing and said nothing.
    if (size.width() < 0 || size.height() < 0) return "ширина или высота в разметке — не число точек";
    // Written so that a size that is not a number fails too.
    if (size.width() <= longestSide && size.height() <= longestSide) return {};
    return QString("размер %1 × %2 точек больше 10 000 по стороне")
        .arg(size.width(), 0, 'f', 0)
        .arg(size.height(), 0, 'f', 0);
}

/// Why the image does not print, of its file or of the size that the text gives it; empty when it prints.
QString failureOf(const QTextImageFormat& format, const LayoutImages::Picture& picture) {
    return picture.failure.isEmpty() ? whyUnplaced(format, picture.ownSize) : picture.failure;
}

/// Of an image that `whyUnplaced` lets print, on the device that the text is laid out for.
QSize printedSize(const QTextImageFormat& format, QSize ownSize, qreal dotsPerPixel) {
    return (sizeInText(format, ownSize) * dotsPerPixel).toSize();
}

/// Reads an image from the content of its file.
struct ContentReader {
    explicit ContentReader(const QByteArray& content) {
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }

    QBuffer buffer;
    QImageReader reader;
};

/// Why `reader` gave no image of a file whose header says that it is of `size` and `format`.
QString whyUnread(const QImageReader& reader, QSize size, QImage::Format format) {
    if (reader.error() == QImageReader::UnsupportedFormatError) return "это не рисунок или рисунок незнакомого вида";
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    const qint64 bytes = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (limit > 0 && bytes > limit) {
        return QString("%1 × %2 точек займут больше %3 МБ памяти")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    }
    return "файл поврежден";
}

/// The file's own size, from its header, or else from its pixels, which it then keeps.
LayoutImages::Picture readHeader(const QByteArray& content) {
    ContentReader file(content);
    LayoutImages::Picture picture{file.reader.size(), {}, {}};
    if (!picture.ownSize.isEmpty()) return picture;
    picture.pixels = file.reader.read();
    picture.ownSize = picture.pixels.size();
    if (picture.pixels.isNull()) picture.failure = whyUnread(file.reader, {}, QImage::Format_Invalid);
    return picture;
}

/// Decodes the file scaled down to `largest`, unless it is as small already, or prints nowhere.
void readPixels(LayoutImages::Picture& picture, const QByteArray& content, QSize largest) {
    const QSize size = picture.ownSize.boundedTo(largest);
    if (!picture.failure.isEmpty() || size.isEmpty()) {
        picture.pixels = {};
        return;
    }
    if (!picture.pixels.isNull()) {
        picture.pixels = picture.pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    ContentReader file(content);
    const QImage::Format format = file.reader.imageFormat();
    // Qt scales what it decodes smoothly; some kinds, such as JPEG, it decodes small from the start.
    if (size != picture.ownSize) file.reader.setScaledSize(size);
    picture.pixels = file.reader.read();
    if (picture.pixels.isNull()) picture.failure = whyUnread(file.reader, picture.ownSize, format);
}

/// The font of the image's place in the text, whole, since a painter would fill in what it leaves open from its own,
/// and sized in the pixels of the device that the text is laid out for, since a painter sizes points for its own.
QFont fontOf(const QTextDocument& text, const QTextFormat& format) {
    QFont font = format.toCharFormat().font().resolve(text.defaultFont());
    if (font.pixelSize() <= 0) font.setPixelSize(qRound(font.pointSizeF() * dotsPerInch(text) / 72));
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

/// The word, in lines no wider than the widest it stands, broken between words, so that the frame that `wordSize` gives
/// it holds what `drawWord` paints.
QStringList wordFor(const QTextDocument& text, const QFont& font, const QString& name, const QString& failure) {
    const QString shown = name.size() > longestName ? "…" + name.right(longestName - 1) : name;
    const QFontMetricsF metrics(font);
    // A text laid out for no width has a line as wide as it needs.
    const qreal widest = text.textWidth() > 0 ? text.textWidth() * widestWord - 2 * metrics.height() * wordMargin
                                              : std::numeric_limits<qreal>::infinity();
    QStringList lines;
    for (const QString& part : QString("Рисунок «%1» не напечатан: %2").arg(shown, failure).split(' ')) {
        if (lines.isEmpty() || metrics.horizontalAdvance(lines.back() + ' ' + part) > widest) {
            lines.append(part);
        } else {
            lines.back() += ' ' + part;
        }
    }
    return lines;
}

/// Its lines in a frame, which stay readable however small the image was to print.
QSizeF wordSize(const QFont& font, const QStringList& lines) {
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const qreal margin = metrics.height() * wordMargin;
    return {width + 2 * margin, lines.size() * metrics.height() + 2 * margin};
}

void drawWord(QPainter& painter, const QRectF& area, const QFont& font, const QStringList& lines) {
    const QFontMetricsF metrics(font);
    const qreal rule = metrics.lineWidth();
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, rule));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(rule / 2, rule / 2, -rule / 2, -rule / 2));
    QRectF place(area.left(), area.top() + metrics.height() * wordMargin, area.width(), metrics.height());
    for (const QString& line : lines) {
        painter.drawText(place, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
        place.translate(0, metrics.height());
    }
    painter.restore();
}

}  // namespace

LayoutImages::LayoutImages(QTextDocument& text) {
    text.documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

QSizeF LayoutImages::intrinsicSize(QTextDocument* text, int, const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const Picture& picture = pictureOf(*text, image);
    const QString failure = failureOf(image, picture);
    if (!failure.isEmpty()) {
        const QFont font = fontOf(*text, format);
        return wordSize(font, wordFor(*text, font, image.name(), failure));
    }
    return printedSize(image, picture.ownSize, dotsPerInch(*text) / pixelsPerInch);
}

void LayoutImages::drawObject(QPainter* painter, const QRectF& area, QTextDocument* text, int,
                              const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const Picture& picture = pictureOf(*text, image);
    const QString failure = failureOf(image, picture);
    if (!failure.isEmpty()) {
        const QFont font = fontOf(*text, format);
        drawWord(*painter, area, font, wordFor(*text, font, image.name(), failure));
    } else if (!picture.pixels.isNull()) {
        // The same pixels for every name and page, which a PDF then holds once.
        painter->drawImage(area, picture.pixels);
    }
}

const LayoutImages::Picture& LayoutImages::pictureOf(const QTextDocument& text, const QTextImageFormat& format) {
    if (!pictures_.contains(format.name())) readAll(text, format);
    return *pictures_.at(format.name());
}

/// All at once, since a file is scaled for the largest of the places where the text prints it.
void LayoutImages::readAll(const QTextDocument& text, const QTextImageFormat& asked) {
    struct File {
        std::shared_ptr<Picture> picture;
        QSize largest;
    };
    // By content, which makes one file of all the names by which the text reaches it.
    std::map<QByteArray, File> files;
    // Each name read now, with its file; none when it has no content.
    std::map<QString, File*> namesRead;
    const auto read = [&](const QString& name) -> File* {
        const QVariant content = text.resource(QTextDocument::ImageResource, QUrl(name));
        if (content.userType() != QMetaType::QByteArray) {
            const QString why = content.toString();
            pictures_[name] = std::make_shared<Picture>(Picture{{}, {}, why.isEmpty() ? "файл не прочитан" : why});
            return nullptr;
        }
        auto [place, isNew] = files.try_emplace(content.toByteArray());
        if (isNew) place->second.picture = std::make_shared<Picture>(readHeader(place->first));
        pictures_[name] = place->second.picture;
        return &place->second;
    };

    const qreal dotsPerPixel = dotsPerInch(text) / pixelsPerInch;
    QList<QTextFormat> formats = text.allFormats();
    formats.append(asked);
    for (const QTextFormat& format : formats) {
        if (!format.isImageFormat()) continue;
        const QTextImageFormat image = format.toImageFormat();
        if (!namesRead.contains(image.name())) {
            if (pictures_.contains(image.name())) continue;
            namesRead[image.name()] = read(image.name());
        }
        File* file = namesRead[image.name()];
        if (file && failureOf(image, *file->picture).isEmpty()) {
            file->largest = file->largest.expandedTo(printedSize(image, file->picture->ownSize, dotsPerPixel));
        }
    }
    for (auto& [content, file] : files) readPixels(*file.picture, content, file.largest);
}

}  // namespace ezu
