#include "platform/report/windows/pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

#include "platform/report/windows/layout_images.h"

namespace ezu {
namespace {

constexpr qreal dotsPerMillimetre = dotsPerInch / 25.4;
constexpr qreal footerHeight = 7 * dotsPerMillimetre;

/// The wide margin is on the edge that is bound: the left of an upright sheet, the top of one on its side.
QRectF textArea(QPageLayout::Orientation orientation) {
    const QMarginsF margins =
        orientation == QPageLayout::Portrait ? QMarginsF(20, 12, 10, 8) : QMarginsF(10, 16, 10, 8);
    const QRectF area = a4(orientation).fullRect(QPageLayout::Millimeter).marginsRemoved(margins);
    return {area.topLeft() * dotsPerMillimetre, area.size() * dotsPerMillimetre - QSizeF(0, footerHeight)};
}

/// The text of a report. Of the files that its layout names, an image or a style sheet, it reads only one of its own
/// of at most 10 000 000 bytes: a device such as /dev/zero, a pipe or a file of gigabytes would be read without end.
/// Its images print as LayoutImages makes them.
class ReportText : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        constexpr qint64 largestFile = 10'000'000;
        // Where Qt looks for it: a name without a scheme in the working folder, and a Windows path, whose drive reads
        // as a scheme, as it stands.
        QUrl place = name;
        if (place.isRelative()) place.setScheme("file");
        const QString path = place.isLocalFile() ? place.toLocalFile() : QUrl::fromPercentEncoding(name.toEncoded());
        // Of an image, why there is none: its place in the print says so.
        const auto missing = [type](const QString& why) { return type == ImageResource ? QVariant(why) : QVariant(); };
        if (!QFileInfo(path).isFile()) return missing("нет такого файла");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return missing("файл не открывается");
        QByteArray content = file.read(largestFile + 1);
        if (content.size() > largestFile) return missing("файл больше 10 000 000 байт");
        // The read took room for the largest, which the document would keep for each file.
        content.squeeze();
        return content;
    }

private:
    LayoutImages images_{*this};
};

/// Stands in for the paper while text is measured.
std::unique_ptr<QImage> measure() {
    auto paper = std::make_unique<QImage>(1, 1, QImage::Format_Mono);
    paper->setDotsPerMeterX(qRound(dotsPerMillimetre * 1000));
    paper->setDotsPerMeterY(paper->dotsPerMeterX());
    return paper;
}

QFont reportFont() {
    QFont font({"Liberation Sans", "Arial", "DejaVu Sans"}, 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// Makes the rules of neighbouring cells one line. A style knows no less than a whole pixel, and could join them
/// only as collapsed borders, which Qt prints three times slower.
void joinCells(const QTextDocument& text) {
    for (QTextFrame* frame : text.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setCellSpacing(0);
        format.setBorder(format.border() / 2);
        table->setFormat(format);
    }
}

bool hasJustified(const QTextDocument& text) {
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if ((block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignJustify) return true;
    }
    return false;
}

/// A table too wide for the paper is laid out on a larger page, which is then printed reduced.
void fitTo(QTextDocument& text, qreal width) {
    constexpr int attempts = 4;
    constexpr qreal slack = 1.002;
    text.setTextWidth(width);
    text.setLayoutEnabled(true);
    for (int i = 0; i < attempts && text.size().width() > text.textWidth() * slack; ++i) {
        text.setTextWidth(text.size().width() * slack);
    }
}

/// At the painter's origin, which then moves below it.
void paintStrip(QPainter& painter, const QTextDocument& text, const Strip& strip) {
    if (strip.height() <= 0) return;
    // A little more than the strip, to take in the rules on which it begins and ends.
    constexpr qreal overlap = 0.15 * dotsPerMillimetre;
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip =
        QRectF(0, strip.top, text.size().width(), strip.height()).adjusted(-overlap, -overlap, overlap, overlap);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.save();
    painter.translate(0, -strip.top);
    painter.setClipRect(context.clip);
    text.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.translate(0, strip.height());
}

}  // namespace

QPageLayout a4(QPageLayout::Orientation orientation) {
    return {QPageSize(QPageSize::A4), orientation, QMarginsF()};
}

PrintedPages::PrintedPages(const std::vector<Document>& documents,
                           const std::function<void(size_t document)>& beginning)
    : measure_(measure()) {
    for (size_t i = 0; i < documents.size(); ++i) {
        beginning(i);
        add(documents[i]);
    }

    for (int i = count() - 1; i >= 0; --i) {
        const bool endsRun = i + 1 == count() || pages_[i + 1].number == 1;
        pages_[i].lastNumber = endsRun ? pages_[i].number : pages_[i + 1].lastNumber;
    }
}

void PrintedPages::add(const Document& document) {
    const auto orientation = document.html.contains(R"(<meta name="page" content="landscape">)")
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    QTextOption wholeWords;
    wholeWords.setWrapMode(QTextOption::WordWrap);
    wholeWords.setUseDesignMetrics(true);

    const auto text = std::make_shared<ReportText>();
    text->setUndoRedoEnabled(false);
    text->setLayoutEnabled(false);
    text->documentLayout()->setPaintDevice(measure_.get());
    text->setDefaultFont(reportFont());
    text->setDefaultTextOption(wholeWords);
    text->setDocumentMargin(1);
    text->setHtml(document.html);
    joinCells(*text);
    const QRectF area = textArea(orientation);
    fitTo(*text, area.width());

    int number = document.continuesPageNumbers && !pages_.empty() ? pages_.back().number : 0;
    const bool mayJustify = hasJustified(*text);
    for (const PageContent& content : breakIntoPages(*text, area.height() * text->textWidth() / area.width())) {
        pages_.push_back({text, content, orientation, mayJustify, ++number});
    }
}

void PrintedPages::paint(int number, QPainter& painter) const {
    const Page& page = pages_[number];
    const QRectF area = textArea(page.orientation);
    QFont footerFont = reportFont();
    footerFont.setPixelSize(8 * dotsPerInch / 72);
    painter.setFont(footerFont);
    painter.drawText(QRectF(area.bottomLeft(), QSizeF(area.width(), footerHeight)), Qt::AlignRight | Qt::AlignBottom,
                     QString("Стр. %1 из %2").arg(page.number).arg(page.lastNumber));

    const qreal reduction = area.width() / page.text->textWidth();
    painter.translate(area.topLeft());
    painter.scale(reduction, reduction);
    paintStrip(painter, *page.text, page.content.headings);
    paintStrip(painter, *page.text, page.content.body);
}

}  // namespace ezu
