// In place of ezu-print stands a program that is broken as the layout's name asks: whatever it says, the print ends in
// a box that names what is at fault, at once, and the program stays within its bounds meanwhile.
#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/process/process.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/pdf.h"
#include "platform/report/windows/printer_output.h"
#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;

TEST(BrokenPrint, WhatABrokenPrintProgramSaysEndsInABoxThatBlamesIt) {
    const QString tooLarge = "его страницы заняли бы больше 150 МБ";
    const QString pageTooLarge = "одна его страница заняла бы больше 40 МБ";
    const QString spokeWrongly = "ответила неверно. Ничего не напечатано. Восстановите ее из поставки программы.";
    const QString stoppedAnswering = "перестала отвечать. Ничего не напечатано. Повторите печать";
#if defined(Q_OS_WIN) || defined(__SANITIZE_ADDRESS__)
    // Here the watch is the bound that a real ezu-print meets as well.
    const QString pastTheWatch = "ему не хватило 640 МБ памяти";
    const bool watchBlamesLayout = true;
#else
    // A real one is held within the watch by its own bound.
    const QString pastTheWatch = "заняла больше отведенных ей 640 МБ памяти. Ничего не напечатано. Повторите печать";
    const bool watchBlamesLayout = false;
#endif
    // Minutes of the usual patience would be spent waiting.
    const Patience soonSilent{2'000, 300'000};
    const Patience soonPageless{60'000, 2'000};
    const struct {
        QString layout;
        QString why;
        bool blamesLayout;
        Patience patience = {};
    } cases[]{
        {"million-pages", tooLarge, true},
        {"many-runs", pageTooLarge, true},
        {"long-path", pageTooLarge, true},
        {"large-images", pageTooLarge, true},
        {"wide-bitmap", pageTooLarge, true},
        // Alive all along, as ezu-print is however slow its layout.
        {"alive", "за пять минут не подготовлено ни одной новой страницы", true, soonPageless},
        {"grows", pastTheWatch, watchBlamesLayout},
        {"wide-justified-run", spokeWrongly, false},
        {"wide-pen", spokeWrongly, false},
        {"scaled-pen", spokeWrongly, false},
        {"pen-then-scale", spokeWrongly, false},
        {"long-wide-path", spokeWrongly, false},
        {"crossing-polygon", spokeWrongly, false},
        {"smooth-crossing-polygon", spokeWrongly, false},
        {"filled-rectangles", spokeWrongly, false},
        {"filled-ellipses", spokeWrongly, false},
        // Longer than any font, which is known once its kind has come.
        {"long-font", spokeWrongly, false},
        {"other-format", "другой сборки, чем эта программа. Ничего не напечатано. Установите программы заново", false},
        {"garbled", spokeWrongly, false},
        {"garbled-after-greeting", spokeWrongly, false},
        {"garbled-page", spokeWrongly, false},
        // More pages than it said it laid out, or fewer before it ended well: no memory ran out.
        {"empty-pages", spokeWrongly, false},
        {"fewer-pages", spokeWrongly, false},
        {"stopped", stoppedAnswering, false, soonSilent},
        {"closed-output", stoppedAnswering, false, soonSilent},
        {"crash", "прервала работу. Ничего не напечатано. Повторите печать", false},
        // The system would not bound its memory, which is no fault of the layout.
        {"unbounded", "система этого не дала. Ничего не напечатано. Обратитесь к администратору.", false},
    };
    const QTemporaryDir folder;
    for (const auto& [layout, why, blamesLayout, patience] : cases) {
        // Into a file, which plays each page as it comes: what passes the reader has to play as well.
        const QString box = failureOf([&] {
            writePdf({{layout, "<p>x</p>"}}, folder.filePath(layout + ".pdf"), {}, patience);
        });
        EXPECT_THAT(box, AllOf(HasText("Отчет по макету " + layout + " не подготовлен к печати: "), HasText(why)))
            << layout.toStdString();
        EXPECT_EQ(box.contains("Упростите макет"), blamesLayout) << layout.toStdString();
        EXPECT_EQ(box.contains("программа подготовки печати"), !blamesLayout) << layout.toStdString();
    }
}

/// Pages that each keep every bound, shown in a preview as the user sees it: they show, and the program holds little
/// more meanwhile than what they are charged, or they end in the box once they overrun their play.
TEST(BrokenPrint, APreviewHoldsOnlyWhatItsPagesAreChargedOrEndsInABox) {
    // Far more than the pages are charged, far less than the gigabytes that each case once took.
    constexpr qint64 mostMore = qint64(250) << 20;
    const struct {
        QString layout;
        bool shown;
        /// Of the image on the first page, which the preview shows.
        int hue;
    } cases[]{
        // One image drawn again and again, which the preview once copied at each draw.
        {"transparent-image-pages", true, 240},
        {"image-drawn-often", true, 0},
        // A font that the preview keeps again, with its family of the longest name, at each run.
        {"runs-in-a-long-family", true, -1},
        // Nothing past any bound, but seconds to play a page.
        {"every-bound", false, -1},
    };
    for (const auto& [layout, shown, hue] : cases) {
        const qint64 before = memoryHeldByThisProgram();
        qint64 held = 0;
        bool painted = false;
        bool inHue = false;
        int page = 0;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            timer->stop();
            timer->deleteLater();
            // As the screen would show it, larger.
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            pages->setZoomFactor(2);
            const QImage screen = preview->findChild<QGraphicsView*>()->viewport()->grab().toImage();
            for (int y = 0; y < screen.height() && !inHue; ++y) {
                for (int x = 0; x < screen.width() && !inHue; ++x) {
                    const QColor colour = screen.pixelColor(x, y);
                    inHue = colour.hsvSaturation() > 50 && colour.hsvHue() == hue;
                }
            }
            page = pages->currentPage();
            painted = true;
            held = memoryHeldByThisProgram();
            preview->reject();
        });
        timer->start(10);
        PrinterOutput output;
        const auto printing = output.start(layout, true);
        const QString box = failureOf([&] { output.preview(*printing, {layout, "<p>x</p>"}, [] { return false; }); });
        if (!painted) delete timer;
        // Shown until its paint overran, if it was.
        EXPECT_TRUE(painted || !shown) << layout.toStdString();
        EXPECT_EQ(inHue, hue >= 0) << layout.toStdString();
        EXPECT_EQ(page, painted ? 1 : 0) << layout.toStdString();
        EXPECT_LT(held - before, mostMore * sanitizerShare) << layout.toStdString();
        if (shown) {
            EXPECT_EQ(box, "") << layout.toStdString();
        } else {
            EXPECT_THAT(box,
                        AllOf(HasText("Отчет по макету " + layout + " не подготовлен к печати: программа подготовки"),
                              HasText("ответила неверно. Ничего не напечатано.")));
        }
    }
}

}  // namespace
}  // namespace ezu
