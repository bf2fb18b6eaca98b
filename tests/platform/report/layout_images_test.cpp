#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/files/files.h"
#include "platform/report/windows/pdf.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// The images of a PDF.
struct Images {
    /// Each place where one prints, in order: its pixels and their density on the paper, "300×150 at 300×300 ppi".
    QStringList placed;
    /// The images that the file holds.
    QSet<QString> held;
};

/// Pages are laid out at 300 dots to the inch, where a pixel of the layout's 96 to the inch is 3.125 dots.
class PrintedImages : public testing::Test {
protected:
    QString pathOf(const QString& name) const { return folder.filePath(name); }

    void save(const QImage& image, const QString& name) { ASSERT_TRUE(image.save(pathOf(name))); }

    QImage picture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
        QImage image(width, height, format);
        image.fill(Qt::darkBlue);
        QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
        return image;
    }

    QString printedText(const QString& html) {
        // The images in a paragraph of their own, so that the lines of a word in place of one read on their own.
        writePdf({{"sample", "<p>Отчет</p><p>" + html + "</p>"}}, pathOf("sample.pdf"));
        return runTool("pdftotext", {"-layout", pathOf("sample.pdf"), "-"}).simplified();
    }

    Images printedImages(const QString& html) {
        printedText(html);
        Images images;
        for (const QString& line : runTool("pdfimages", {"-list", pathOf("sample.pdf")}).split('\n')) {
            const QStringList columns = line.simplified().split(' ');
            if (columns.size() < 14 || columns[2] != "image") continue;
            images.placed.append(QString("%1×%2 at %3×%4 ppi").arg(columns[3], columns[4], columns[12], columns[13]));
            images.held.insert(columns[10]);
        }
        return images;
    }

    QTemporaryDir folder;
};

/// Six copies of a large logo and over twenty names of it, which Qt decoded and embedded anew at each, are one image in
/// the PDF, as pixels decoded twice would not be, of the largest size at which it prints: 96 × 96 pixels of the layout,
/// 300 × 300 dots.
TEST_F(PrintedImages, AFileIsDecodedOnceForAllItsNamesAndScaledDownToItsLargestPrint) {
    save(picture(5000, 5000), "logo.png");
    QString html = QString(R"(<img src="%1" width="96" height="96">)").arg(pathOf("logo.png")).repeated(6);
    // Names that differ in a query, after a URL of the file: a Windows path would keep the query in the file name.
    const QString url = QUrl::fromLocalFile(pathOf("logo.png")).toString();
    for (int i = 0; i < 20; ++i) html += QString(R"(<img src="%1?%2" width="48">)").arg(url).arg(i);
    // As the system spells it, with backslashes on Windows, and through a link where the system makes one.
    QStringList others{QDir::toNativeSeparators(pathOf("logo.png"))};
#ifndef Q_OS_WIN
    ASSERT_TRUE(QFile::link(pathOf("logo.png"), pathOf("link.png")));
    others.append(pathOf("link.png"));
#endif
    for (const QString& name : others) html += QString(R"(<img src="%1" width="48">)").arg(name);

    const Images images = printedImages(html);
    ASSERT_THAT(images.placed, SizeIs(26 + others.size()));
    EXPECT_THAT(images.placed.mid(0, 6), Each(QString("300×300 at 300×300 ppi")));
    EXPECT_THAT(images.placed.mid(6), Each(QString("300×300 at 600×600 ppi")));
    EXPECT_THAT(images.held, SizeIs(1));
}

/// The layout's width and height, one of them in proportion, or else the image's own size; what is smaller than
/// that keeps its pixels.
TEST_F(PrintedImages, AnImagePrintsAtTheSizeThatTheLayoutGivesAndIsOnlyEverReduced) {
    save(picture(40, 20), "small.png");
    save(picture(600, 300), "wide.png");
    save(picture(96, 48), "own.png");
    const Images images =
        printedImages(QString(R"(<img src="%1" width="96"> <img src="%2" height="48"> <img src="%3">)")
                          .arg(pathOf("small.png"), pathOf("wide.png"), pathOf("own.png")));
    EXPECT_THAT(images.placed, ElementsAre("40×20 at 40×40 ppi", "300×150 at 300×300 ppi", "96×48 at 96×96 ppi"));
}

/// Each kind that the program reads on Linux, which the Windows programs read through the same plugins of Qt: a logo
/// that printed on one system and not on the other would tell the accountant nothing of why.
TEST_F(PrintedImages, EveryKindOfImageThatTheProgramReadsPrints) {
    for (const QString kind : {"png", "bmp", "jpg", "ico"}) save(picture(40, 20), "logo." + kind);
    // A GIF of one white point, which Qt reads but does not write.
    writeFile(pathOf("logo.gif"), QByteArray::fromHex("474946383961010001008000"
                                                      "00ffffff000000"
                                                      "2c00000000010001000002024401003b"));
    for (const QString kind : {"png", "bmp", "jpg", "ico", "gif"}) {
        const QString img = QString(R"(<img src="%1" width="16">)").arg(pathOf("logo." + kind));
        EXPECT_THAT(printedImages(img).placed, SizeIs(1))
            << kind.toStdString() << ": " << printedText(img).toStdString();
    }
}

/// In place of Qt's small icon without a word.
TEST_F(PrintedImages, AnImageThatCannotBeReadSaysSoInItsPlace) {
    save(picture(5000, 5000, QImage::Format_RGBA64), "deep.png");
    writeFile(pathOf("text.png"), "Не рисунок");
    save(picture(40, 20), "whole.png");
    writeFile(pathOf("cut.png"), readFile(pathOf("whole.png")).chopped(20));
    writeFile(pathOf("large.png"), readFile(pathOf("whole.png")) + QByteArray(10'000'001, '\0'));
    const std::vector<std::pair<QString, QString>> cases{
        {"deep.png", "5000 × 5000 точек займут больше 128 МБ памяти"},
        {"text.png", "это не рисунок или рисунок незнакомого вида"},
        {"cut.png", "файл поврежден"},
        {"large.png", "файл больше 10 000 000 байт"},
        {"missing.png", "нет такого файла"},
    };
    for (const auto& [name, why] : cases) {
        const QString img = QString(R"(<img src="%1" width="16" height="16">)").arg(pathOf(name));
        EXPECT_THAT(printedText(img), AllOf(HasText("Рисунок «"), HasText(name + "» не напечатан: " + why)))
            << name.toStdString();
        EXPECT_THAT(printedImages(img).placed, IsEmpty()) << name.toStdString();
    }
#ifndef Q_OS_WIN
    EXPECT_THAT(printedText(R"(<img src="/dev/zero">)"), HasText("Рисунок «/dev/zero» не напечатан: нет такого файла"));
#endif
}

/// A size that no paper takes would print the whole report reduced to nothing, and past the numbers of Qt's layout; one
/// that is no number of pixels would print nothing without a word; a size of nothing prints nothing. Widths of 600 ×
/// 300 pixels, heights in proportion.
TEST_F(PrintedImages, AnImageOfASizeThatNoPaperTakesSaysSoAndTheReportStaysReadable) {
    save(picture(600, 300), "wide.png");
    save(picture(1, 50000), "thread.png");
    const std::vector<std::pair<QString, QString>> cases{
        {R"(src="wide.png" width="99999999")", "размер 99999999 × 50000000 точек больше 10 000 по стороне"},
        {R"(src="wide.png" width="1e10" height="1e10")",
         "размер 10000000000 × 10000000000 точек больше 10 000 по стороне"},
        {R"(src="wide.png" height="20001")", "размер 40002 × 20001 точек больше 10 000 по стороне"},
        {R"(src="thread.png")", "размер 1 × 50000 точек больше 10 000 по стороне"},
        {R"(src="thread.png" width="96")", "размер 96 × 4800000 точек больше 10 000 по стороне"},
        {R"(src="wide.png" width="50%")", "ширина или высота в разметке — не число точек"},
        {R"(src="wide.png" width="96" height="-5")", "ширина или высота в разметке — не число точек"},
    };
    for (const auto& [attributes, why] : cases) {
        const QString img = QString("<img %1>").arg(attributes).replace("src=\"", "src=\"" + pathOf("") + '/');
        EXPECT_THAT(printedText(img), AllOf(HasText("Отчет"), HasText("» не напечатан: " + why)))
            << attributes.toStdString();
        EXPECT_THAT(printedImages(img).placed, IsEmpty()) << attributes.toStdString();
    }
    const QString nothing =
        QString(R"(<img src="%1" width="0"><img src="%1" width="0" height="40">)").arg(pathOf("wide.png"));
    EXPECT_THAT(printedText(nothing), Not(HasText("Рисунок")));
    EXPECT_THAT(printedImages(nothing).placed, IsEmpty());
}

/// However large its letters or long its name, the word stands in lines within half the width of the page, so that
/// the report beside it is not printed reduced: the logo of 96 × 48 pixels keeps its own size, 96 to the inch.
TEST_F(PrintedImages, TheWordInPlaceOfAnImageNeverWidensThePage) {
    save(picture(96, 48), "logo.png");
    const QString missing = pathOf("a folder of the organisation's logos, which nobody made/logo.png");
    const Images images = printedImages(
        QString(R"(<img src="%1"><span style="font-size:40pt"><img src="%2" width="16"></span>)"
                R"(<table border="1" width="100%"><tr><td><img src="%2"></td><td>Наименование</td></tr></table>)")
            .arg(pathOf("logo.png"), missing));
    EXPECT_THAT(images.placed, ElementsAre("96×48 at 96×96 ppi"));
}

}  // namespace
}  // namespace ezu
