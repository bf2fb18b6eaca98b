// A page is recorded in ezu-print and played in the program: it must paint as it would have painted straight onto the
// device, and a record that a broken ezu-print cut or garbled must be refused without harm.
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTextDocument>
#include <QThread>
#include <limits>

#include "platform/process/process.h"
#include "platform/report/windows/page_format.h"
#include "platform/report/windows/page_player.h"
#include "platform/report/windows/page_recorder.h"
#include "platform/report/windows/pages.h"
#include "platform/report/windows/painted_pages.h"
#include "support/testing.h"

namespace ezu {
namespace {

const QSize sheet(900, 700);
const QSize a4Sheet = a4(QPageLayout::Portrait).fullRectPixels(dotsPerInch).size();

QImage blankSheet(QSize size = sheet) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    return image;
}

/// Text, rules, fills, an image twice, clips and transforms, with and without antialiasing. Baselines stand between
/// dots, where a text played from the top of its font would move.
void paintPage(QPainter& painter) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QPainter(&logo).fillRect(0, 0, 20, 10, Qt::yellow);

    QFont font({"Liberation Sans", "Arial", "DejaVu Sans"}, 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.drawText(QPointF(30.3, 60.4), "Отчет по нормативам: 1 234,56");
    font.setBold(true);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(Qt::darkRed);
    painter.drawText(QPointF(30, 120.7), "Итого по медицинским организациям");

    painter.fillRect(QRect(20, 300, 200, 40), QColor(200, 230, 255));
    painter.setPen(QPen(Qt::black, 3.5));
    painter.drawLine(QLineF(20, 300, 220, 300));
    painter.drawRect(QRect(20, 300, 200, 40));
    painter.setPen(QPen(Qt::blue, 2, Qt::DashLine));
    painter.drawPolyline(QPolygonF({{250, 300}, {300, 350}, {350, 300}}));
    painter.drawImage(QRectF(400, 300, 80, 40), logo);
    painter.drawImage(QRectF(500, 300, 40, 20), logo);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(600, 100);
    painter.rotate(15);
    painter.scale(1.5, 0.75);
    painter.setBrush(QColor(0, 128, 0, 160));
    painter.drawEllipse(QRectF(0, 0, 120, 80));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(10, 100, 150, 60), 12, 12);
    painter.setClipPath(rounded);
    painter.setOpacity(0.6);
    painter.fillRect(QRectF(0, 90, 200, 80), Qt::magenta);
    painter.setClipping(false);
    painter.drawText(QPointF(5, 30.5), "Сведения");
    painter.restore();

    painter.save();
    painter.translate(600, 200);
    painter.setClipPath(rounded);
    painter.drawText(QPointF(20, 140), "Стр. 1 из 2");
    painter.restore();

    painter.setClipRegion(QRegion(QRect(20, 400, 300, 100)) + QRegion(QRect(100, 450, 400, 200)));
    painter.fillRect(QRect(0, 380, 600, 300), QBrush(Qt::darkCyan, Qt::Dense4Pattern));
    painter.setClipping(false);
    painter.drawText(QPointF(600, 650), "после рамки");
}

/// A record, with the images and fonts of the print that it shows.
struct Recorded {
    QByteArray record;
    PrintResources resources;
};

/// Its fonts as the program reads them: those of the recorder are the layout's own.
Recorded recordOf(const std::function<void(QPainter&)>& paint, QSize size = sheet) {
    SentResources sent;
    PageRecorder recorder(size, true, sent);
    QPainter painter(&recorder);
    paint(painter);
    painter.end();
    for (QFont& font : sent.fresh.fonts) {
        records::Writer out;
        out.put(font);
        records::Reader in(out.bytes, std::numeric_limits<qint64>::max());
        font = in.take<QFont>();
        EXPECT_TRUE(in.ok() && in.atEnd());
    }
    return {recorder.record(), sent.fresh};
}

/// The sheet as `paint` paints it straight onto the device, and as its record plays there.
struct BothWays {
    QImage straight;
    QImage played;
    PrintResources resources;
};

BothWays paintedBothWays(const std::function<void(QPainter&)>& paint, QSize size = sheet) {
    BothWays sheets{blankSheet(size), blankSheet(size), {}};
    QPainter onto(&sheets.straight);
    paint(onto);
    onto.end();
    const Recorded recorded = recordOf(paint, size);
    sheets.resources = recorded.resources;
    QPainter player(&sheets.played);
    EXPECT_TRUE(playRecord(recorded.record, player, sheets.resources));
    player.end();
    return sheets;
}

TEST(PageRecords, APagePlaysAsItPaintsStraightOntoTheDevice) {
    const BothWays sheets = paintedBothWays(paintPage);
    EXPECT_TRUE(sheets.played == sheets.straight);
    // One logo, however often it prints, and its two fonts, the one underlined in four runs as the other.
    EXPECT_EQ(sheets.resources.images.size(), 1u);
    EXPECT_EQ(sheets.resources.fonts.size(), 2u);
}

/// An image or a font goes to the program once for the whole print: a page after the first that shows it only refers
/// to it.
TEST(PageRecords, AnImageOrAFontIsSentOnceForThePrint) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    SentResources sent;
    const auto page = [&] {
        PageRecorder recorder(sheet, false, sent);
        QPainter painter(&recorder);
        painter.drawImage(QRectF(400, 300, 80, 40), logo);
        painter.drawText(QPointF(400, 400), "Итого");
        painter.drawImage(QRectF(500, 300, 40, 20), logo);
        painter.drawText(QPointF(500, 400), "Всего");
        painter.end();
        PrintResources fresh;
        std::swap(fresh, sent.fresh);
        return std::pair(recorder.record(), fresh);
    };
    const auto [first, firstResources] = page();
    const auto [second, secondResources] = page();
    EXPECT_EQ(firstResources.images.size(), 1u);
    EXPECT_EQ(firstResources.fonts.size(), 1u);
    EXPECT_TRUE(secondResources.images.empty());
    EXPECT_TRUE(secondResources.fonts.empty());
    EXPECT_EQ(second, first);
    EXPECT_TRUE(readRecord(second, firstResources, std::numeric_limits<qint64>::max()).reads);
}

/// Of each line of text from the top, the columns that hold some of its ink.
std::vector<std::vector<int>> inkedColumnsByLine(const QImage& image) {
    const auto isInked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    std::vector<std::vector<int>> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            if (isInked(x, y)) columns.push_back(x);
        }
        if (columns.empty()) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.emplace_back();
        inLine = true;
        lines.back().insert(lines.back().end(), columns.begin(), columns.end());
    }
    for (auto& line : lines) {
        std::sort(line.begin(), line.end());
        line.erase(std::unique(line.begin(), line.end()), line.end());
    }
    return lines;
}

/// A justified line is wider than its words and their spaces: it plays with its spaces spread as the layout spread
/// them, its last line as it stands.
TEST(PageRecords, AJustifiedParagraphPlaysSpreadAsItWasLaidOut) {
    const PrintedPages pages(
        std::vector<Document>{{"",
                               "<p align=justify>Сведения о медицинских организациях, оказавших <b>медицинскую "
                               "помощь</b> застрахованным лицам в отчетном периоде, с разбивкой по видам помощи и "
                               "источникам оплаты, представляются в территориальный фонд до десятого числа "
                               "месяца, следующего за отчетным, в двух экземплярах на бумаге.</p>"}});
    ASSERT_TRUE(pages.mayJustify(0));
    const BothWays sheets = paintedBothWays([&](QPainter& painter) { pages.paint(0, painter); }, a4Sheet);
    // A justified run plays from the top of its font, which may move a line by a fraction of a dot: the words stand
    // where they stood if each line has ink in the same columns.
    EXPECT_EQ(inkedColumnsByLine(sheets.played), inkedColumnsByLine(sheets.straight));
    // Nor is a page without such a paragraph measured again.
    EXPECT_FALSE(PrintedPages(std::vector<Document>{{"", "<p>Сведения о медицинских организациях</p>"}}).mayJustify(0));
}

TEST(PageRecords, ARecordCutOrGarbledAnywhereIsRefusedWithoutHarm) {
    const auto [record, resources] = recordOf(paintPage);
    constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
    QImage image = blankSheet();
    QPainter painter(&image);
    for (qsizetype length = 0; length < record.size(); ++length) {
        ASSERT_FALSE(readRecord(record.first(length), resources, unbounded).reads) << length;
        if (length % 5 != 0) continue;
        painter.save();
        ASSERT_FALSE(playRecord(record.first(length), painter, resources)) << length;
        painter.restore();
    }
    // Counts, places in a table and kinds of operation of four bytes 0xff, and values of 0xa5 at each place.
    for (qsizetype at = 0; at < record.size(); ++at) {
        QByteArray huge = record;
        huge.replace(at, 4, "\xff\xff\xff\xff");
        painter.save();
        if (readRecord(huge, resources, unbounded).reads) playRecord(huge, painter, resources);
        painter.restore();
        QByteArray garbled = record;
        garbled[at] = char(garbled[at] ^ 0xa5);
        painter.save();
        if (readRecord(garbled, resources, unbounded).reads) playRecord(garbled, painter, resources);
        painter.restore();
    }
    QByteArray unknown = record;
    unknown[0] = '\xee';
    EXPECT_FALSE(readRecord(unknown, resources, unbounded).reads);
    EXPECT_FALSE(readRecord(record + record, resources, unbounded).reads);
    // An image or a font that the print does not have.
    EXPECT_FALSE(readRecord(record, {{}, resources.fonts}, unbounded).reads);
    EXPECT_FALSE(readRecord(record, {resources.images, {}}, unbounded).reads);
    EXPECT_TRUE(readRecord(record, resources, unbounded).reads);
    EXPECT_TRUE(playRecord(record, painter, resources));

    // So is a font of the print, which comes apart from the pages: cut, it does not read; garbled, it reads as a font
    // that plays without harm, or not at all.
    records::Writer font;
    font.put(resources.fonts[1]);
    for (qsizetype length = 0; length < font.bytes.size(); ++length) {
        const QByteArray cut = font.bytes.first(length);
        records::Reader in(cut, unbounded);
        in.take<QFont>();
        ASSERT_FALSE(in.ok()) << length;
    }
    for (qsizetype at = 0; at < font.bytes.size(); ++at) {
        for (const QByteArray& garbled :
             {QByteArray(font.bytes).replace(at, 4, "\xff\xff\xff\xff"),
              QByteArray(font.bytes).replace(at, 1, QByteArray(1, font.bytes[at] ^ 0xa5))}) {
            records::Reader in(garbled, unbounded);
            PrintResources withGarbled = resources;
            withGarbled.fonts[1] = in.take<QFont>();
            if (!in.ok()) continue;
            painter.save();
            EXPECT_TRUE(playRecord(record, painter, withGarbled)) << at;
            painter.restore();
        }
    }
}

/// What a page costs is what the devices hold and do of it, where a preview keeps every page it plays as a picture.

/// An image that they would convert at each draw, and the preview keep each copy of, comes converted once.
TEST(PageRecords, AnImageIsKeptInTheFormThatIsDrawnAndChargedAtItsSize) {
    QImage halfClear(30, 20, QImage::Format_Indexed8);
    halfClear.setColorTable({qRgba(0, 0, 255, 128)});
    halfClear.fill(0);
    const struct {
        QImage image;
        QImage::Format kept;
    } cases[]{
        {QImage(30, 20, QImage::Format_RGB32), QImage::Format_RGB32},
        {QImage(30, 20, QImage::Format_ARGB32_Premultiplied), QImage::Format_ARGB32_Premultiplied},
        {QImage(30, 20, QImage::Format_ARGB32), QImage::Format_ARGB32_Premultiplied},
        {QImage(30, 20, QImage::Format_RGB888), QImage::Format_RGB32},
        {QImage(30, 20, QImage::Format_Mono), QImage::Format_RGB32},
        {halfClear, QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto& [image, kept] : cases) {
        PaintedPages pages;
        ASSERT_EQ(pages.add(image), PaintedPages::Added::Yes) << image.format();
        EXPECT_EQ(pages.resources().images[0].format(), kept) << image.format();
        EXPECT_EQ(pages.cost(), 30 * 20 * 4) << image.format();
        // Nor copied when it comes as it is drawn.
        if (image.format() == kept) {
            EXPECT_EQ(pages.resources().images[0].constBits(), image.constBits());
        }
    }
    // Of 1.4 MB as sent, 44 MB once drawn in colour.
    QImage bitmap(3'300, 3'300, QImage::Format_Mono);
    bitmap.fill(0);
    EXPECT_EQ(PaintedPages().add(bitmap), PaintedPages::Added::PageTooLarge);
}

/// Qt paints every dot of a fill, with a pen or without: the fills of a page may cover ten sheets, each counted as
/// drawn and only within the sheet.
TEST(PageRecords, FillsAreChargedByThePartOfTheSheetThatTheyCoverAsDrawn) {
    const QRectF whole(QPointF(), a4Sheet);
    const struct {
        const char* fill;
        int count;
        QRectF rect;
        qreal scale;
        bool filled;
        bool ellipse;
        bool reads;
    } cases[]{
        {"ten sheets", 10, whole, 1, true, false, true},
        {"eleven sheets", 11, whole, 1, true, false, false},
        {"eleven sheets as ellipses", 11, whole, 1, true, true, false},
        {"eleven sheets only outlined", 11, whole, 1, false, false, true},
        {"eleven quarter sheets twice as large", 11, QRectF(0, 0, 1240, 1754), 2, true, false, false},
        {"seven far larger than the sheet", 7, QRectF(-5e4, -5e4, 1e5, 1e5), 1, true, false, true},
    };
    for (const auto& [fill, count, rect, scale, filled, ellipse, reads] : cases) {
        const auto [record, resources] = recordOf(
            [&](QPainter& painter) {
                painter.setPen(filled ? QPen(Qt::NoPen) : QPen(Qt::black));
                painter.setBrush(filled ? QBrush(Qt::black) : QBrush());
                painter.scale(scale, scale);
                for (int i = 0; i < count; ++i) ellipse ? painter.drawEllipse(rect) : painter.drawRect(rect);
            },
            a4Sheet);
        EXPECT_EQ(readRecord(record, resources, std::numeric_limits<qint64>::max()).reads, reads) << fill;
    }
}

/// Where the system lacks the families that a layout names, Qt lays the text out in a twin of the same widths or in its
/// own font, and where they lack the letters of a run's script, in a font that has them: the text plays in those very
/// fonts, as wide as it was laid out, not in the program's own.
TEST(PageRecords, TextPlaysInTheFontInWhichItWasLaidOut) {
    QStringList absent;
    for (int i = 0; i < 99; ++i) absent << QString("absent family %1").arg(i);
    // Of Latin and Greek letters only, where the system has it.
    const QString latin = "'DejaVu Math TeX Gyre'";
    for (const QString& families : {QString("'Times New Roman'"), QString("Arial"), QString("'Courier New'"),
                                    QString("Helvetica"), latin, absent.join(", ")}) {
        const QString paragraph = QString(R"(<p style="font-family: %1; font-size: 40px">%2</p>)").arg(families);
        const PrintedPages pages(
            std::vector<Document>{{"", paragraph.arg("Итого по медицинским организациям: 1 234,56 <b>Сведения</b>") +
                                           paragraph.arg("№ 7, Total") + paragraph.arg("1 234,56")}});
        const BothWays sheets = paintedBothWays([&](QPainter& painter) { pages.paint(0, painter); }, a4Sheet);
        EXPECT_TRUE(sheets.played == sheets.straight) << families.left(40).toStdString();
        for (const QFont& font : sheets.resources.fonts) EXPECT_EQ(font.families().size(), 1);
    }
}

/// A font of no family, which only a broken ezu-print sends, plays in the program's own: the preview's picture writes a
/// font down by its first family, and would crash on one without.
TEST(PageRecords, AFontOfNoFamilyPlaysInTheProgramsOwn) {
    QFont none;
    none.setFamilies({});
    records::Writer out;
    out.put(none);
    records::Reader in(out.bytes, std::numeric_limits<qint64>::max());
    auto [record, resources] = recordOf([](QPainter& painter) { painter.drawText(QPointF(100, 100), "Итого"); });
    resources.fonts = {in.take<QFont>()};
    ASSERT_TRUE(in.ok() && in.atEnd());
    QPicture picture;
    QPainter painter(&picture);
    EXPECT_TRUE(playRecord(record, painter, resources));
    painter.end();
    QImage sheet = blankSheet();
    QPainter(&sheet).drawPicture(0, 0, picture);
    EXPECT_NE(sheet, blankSheet());
}

/// A page that plays long ends as the play of a broken ezu-print: but only once the program has worked that long, never
/// by the time that a busy machine kept it from working, as the program that waits here is kept.
TEST(PageRecords, APaintCountsItsWorkAndNotItsWaitForItsTurn) {
    constexpr qint64 bound = PagePainter::longestPageMs;
    PaintWork work;
    QThread::msleep(bound + 300);
    EXPECT_FALSE(work.longerThan(bound));
    const qint64 before = workedMsOfThisProgram();
    QElapsedTimer working;
    working.start();
    while (workedMsOfThisProgram() - before <= bound + 100 && working.elapsed() < patienceMs) {
    }
    EXPECT_TRUE(work.longerThan(bound));
    // What it spent on other things meanwhile, by the clock, is set aside.
    EXPECT_FALSE(work.longerThan(bound, work.clockMs()));
}

}  // namespace
}  // namespace ezu
