// A stand-in for ezu-print that a broken build, a foreign file or memory gone bad could be: it says what the name of
// its first layout asks for, each word well made but the whole far past what a real page holds, or it falls silent,
// grows or lies about its pages as a real ezu-print never does.
#include <QApplication>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#include <csignal>
#endif

#include "platform/process/process.h"
#include "platform/report/windows/page_format.h"
#include "platform/report/windows/page_recorder.h"
#include "platform/report/windows/print_messages.h"

namespace ezu {
namespace {

using Paint = std::function<void(QPainter&)>;

/// What the pages have shown so far, of which each page brings what it shows first.
SentResources sentSoFar;

QByteArray recordOf(const Paint& paint, SentResources& sent = sentSoFar) {
    PageRecorder recorder(QSize(2480, 3508), false, sent);
    QPainter painter(&recorder);
    paint(painter);
    painter.end();
    return recorder.record();
}

/// The record of `first`, then of the last operation of `again` after it, `times` in all.
QByteArray repeated(const Paint& first, const Paint& again, int times) {
    const QByteArray once = recordOf(first);
    const QByteArray twice = recordOf([&](QPainter& painter) {
        first(painter);
        again(painter);
    });
    const QByteArray last = twice.sliced(once.size() - 1, twice.size() - once.size());
    return once.chopped(1) + last.repeated(times - 1) + once.back();
}

/// The images and fonts that a page shows first, which go before it.
QByteArray freshOf(SentResources& sent) {
    QByteArray messages;
    for (const QImage& image : sent.fresh.images) messages += printing::message(image);
    for (const QFont& font : sent.fresh.fonts) messages += printing::message(font);
    sent.fresh = {};
    return messages;
}

QByteArray page(const QByteArray& record) {
    return freshOf(sentSoFar) + printing::message(PaintedPage{QPageLayout::Portrait, record});
}

/// The text of a run is written last of it, before the width to which it is spread.
QByteArray justifiedRun(const QString& text, double width) {
    const QByteArray one = recordOf([](QPainter& painter) { painter.drawText(QPointF(10, 10), "x"); });
    records::Writer run;
    run.put(text);
    run.put(width);
    return one.chopped(1 + sizeof(quint32) + 2 + sizeof(double)) + run.bytes + one.back();
}

/// A font of a family that no system has, as no ezu-print sends: it sends the family that drew a run.
QByteArray fontOfFamily(const QString& family) {
    QFont font;
    font.setFamily(family);
    return printing::message(font);
}

/// Written as it stands after the brush that fills it: Qt would fill so many crossings itself on its way into the
/// record.
QByteArray filledPolygon(const std::vector<QPointF>& points, bool smooth) {
    const QByteArray filled = recordOf([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(0, 0, 10, 10);
    });
    records::Writer polygon;
    polygon.put(records::Op::PolygonF);
    polygon.put(quint8(QPaintEngine::WindingMode));
    polygon.put(points.data(), int(points.size()));
    return filled.chopped(1) + polygon.bytes + filled.back();
}

[[noreturn]] void waitForEver() {
    for (;;) QThread::sleep(60);
}

/// `pages` pages that each show the image `draws` times, at its own size.
void pagesShowing(QFile& output, const QImage& image, int pages, int draws) {
    for (int i = 0; i < pages; ++i) {
        output.write(page(recordOf([&](QPainter& painter) {
            for (int j = 0; j < draws; ++j) painter.drawImage(QPointF(j % 30, j / 30), image);
        })));
    }
}

/// What it says, until the program ends it or its output is gone.
void say(QFile& output, const QString& layout) {
    if (layout == "other-format") {
        QByteArray greeting = printing::greeting();
        greeting[greeting.size() - 1] = char(greeting.back() + 1);
        output.write(greeting);
        return;
    }
    if (layout == "garbled") {
        output.write(QByteArray(64, '\xee'));
        return;
    }
    output.write(printing::greeting());
    if (layout == "garbled-after-greeting") {
        output.write(QByteArray(64, '\xee'));
        return;
    }
    if (layout == "stopped") {
#ifdef Q_OS_WIN
        SuspendThread(GetCurrentThread());
#else
        raise(SIGSTOP);
#endif
        waitForEver();
    }
    if (layout == "closed-output") {
#ifdef Q_OS_WIN
        _close(fileno(stdout));
#else
        close(fileno(stdout));
#endif
        waitForEver();
    }
    if (layout == "alive") {
        while (output.write(printing::message(printing::Alive{})) > 0) QThread::msleep(100);
        return;
    }
    if (layout == "grows") {
        // Without a bound of its own, until the program's watch ends it; past twice what any watch allows it waits.
        std::vector<std::unique_ptr<char[]>> taken;
        constexpr qint64 step = 10 << 20;
        for (qint64 holds = 0; holds < 4 * printing::memoryLimit; holds += step) {
            taken.push_back(std::make_unique<char[]>(size_t(step)));
            std::memset(taken.back().get(), 1, size_t(step));
        }
        waitForEver();
    }
    // As many pages as those that send them whole send; far more than any layout makes for those that never end; one
    // for the stand-in that sends more than it said, three for the one that ends well after one.
    const std::map<QString, quint32> whole{{"transparent-image-pages", 120},
                                           {"image-drawn-often", 1},
                                           {"runs-in-a-long-family", 4},
                                           {"every-bound", 4},
                                           {"wide-bitmap", 4},
                                           {"filled-rectangles", 4},
                                           {"filled-ellipses", 4},
                                           {"empty-pages", 1},
                                           {"fewer-pages", 3}};
    const auto counted = whole.find(layout);
    output.write(printing::message(printing::Counted{counted != whole.end() ? counted->second : 1'000'000u}));
    if (layout == "fewer-pages") {
        output.write(page(recordOf([](QPainter&) {})));
    } else if (layout == "empty-pages" || layout == "million-pages") {
        const QByteArray empty = page(recordOf([](QPainter&) {}));
        while (output.write(empty) == empty.size()) {
        }
    } else if (layout == "many-runs") {
        const auto run = [](qreal x) { return [x](QPainter& painter) { painter.drawText(QPointF(x, 10), "x"); }; };
        output.write(page(repeated(run(10), run(20), 4'000'000)));
    } else if (layout == "long-path") {
        // 8 000 000 points in all, in paths that it keeps no more than one of, so that it stays within its own bound.
        QPainterPath path;
        for (int i = 0; i < 100'000; ++i) path.lineTo(i % 2000, i % 3000);
        output.write(page(recordOf([&](QPainter& painter) {
            for (int i = 0; i < 80; ++i) painter.drawPath(path);
        })));
    } else if (layout == "wide-justified-run") {
        output.write(page(justifiedRun(QString("x ").repeated(1'000'000), 1e9)));
    } else if (layout == "wide-pen") {
        std::vector<QPointF> points;
        for (int i = 0; i < 100'000; ++i) points.emplace_back(i % 2480, i % 3508);
        output.write(page(recordOf([&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 10'000));
            painter.drawPoints(points.data(), int(points.size()));
        })));
    } else if (layout == "scaled-pen") {
        // A pen within the widest as written, a hundred times wider as drawn.
        std::vector<QPointF> points;
        for (int i = 0; i < 100'000; ++i) points.emplace_back(i % 24, i % 35);
        output.write(page(recordOf([&](QPainter& painter) {
            painter.scale(100, 100);
            painter.setPen(QPen(Qt::black, 10));
            painter.drawPoints(points.data(), int(points.size()));
        })));
    } else if (layout == "pen-then-scale") {
        // Of a few points, each within the widest pen until the scale changes after it.
        output.write(page(recordOf([&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 100));
            painter.drawPoint(0, 0);
            painter.scale(40, 40);
            for (int i = 0; i < 10; ++i) painter.drawPoint(i, i);
        })));
    } else if (layout == "long-wide-path") {
        QPainterPath path;
        for (int i = 0; i < 1'000; ++i) path.lineTo(i % 2 * 2480, (i * 7) % 3508);
        output.write(page(recordOf([&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, records::widestPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(path);
        })));
    } else if (layout == "crossing-polygon" || layout == "smooth-crossing-polygon") {
        const bool smooth = layout.startsWith("smooth");
        std::vector<QPointF> points;
        for (int i = 0; i < (smooth ? 10'000 : 25'000); ++i) points.emplace_back((i * 7919) % 2480, (i * 1'031) % 3508);
        output.write(page(filledPolygon(points, smooth)));
    } else if (layout == "long-font") {
        output.write(fontOfFamily(QString(25'000'000, 'x')));
    } else if (layout == "large-images") {
        for (int i = 0; i < 16; ++i) {
            QImage image(5000, 5000, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 20, 255, 255));
            output.write(page(recordOf([&](QPainter& painter) { painter.drawImage(QRectF(0, 0, 100, 100), image); })));
        }
    } else if (layout == "transparent-image-pages") {
        // As a layout's half-transparent picture shown at its own size on each page.
        QImage image(1200, 1200, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 255, 128));
        pagesShowing(output, image, 120, 1);
    } else if (layout == "image-drawn-often") {
        QImage image(1000, 1000, QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 0, 128));
        pagesShowing(output, image, 1, 300);
    } else if (layout == "wide-bitmap") {
        // Small as sent, a gigabyte once drawn in colour.
        QImage image(17'000, 17'000, QImage::Format_Mono);
        image.fill(0);
        pagesShowing(output, image, 4, 1);
    } else if (layout == "runs-in-a-long-family") {
        // In place of the font that the runs were recorded in, the first of the print.
        SentResources sent;
        const QByteArray record = recordOf(
            [&](QPainter& painter) {
                for (int i = 0; i < 300; ++i) painter.drawText(QPointF(10 + i % 20 * 100, 100 + i / 20 * 100), "x");
            },
            sent);
        output.write(fontOfFamily(QString("family ").leftJustified(records::longestRun, 'x')));
        for (int i = 0; i < 4; ++i) output.write(page(record));
    } else if (layout == "filled-rectangles" || layout == "filled-ellipses") {
        const bool ellipses = layout.endsWith("ellipses");
        const QRect sheet(0, 0, 2480, 3508);
        const Paint ellipse = [&](QPainter& painter) { painter.drawEllipse(sheet); };
        const Paint filled = [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            if (ellipses) ellipse(painter);
        };
        const QByteArray record = ellipses ? repeated(filled, ellipse, 880'000) : recordOf([&](QPainter& painter) {
            filled(painter);
            const std::vector<QRect> rects(900'000, sheet);
            painter.drawRects(rects.data(), int(rects.size()));
        });
        for (int i = 0; i < 4; ++i) output.write(page(record));
    } else if (layout == "every-bound") {
        // At the largest scale, the widest pen, nearly the most crossings, and the most letters a page may hold.
        const QString letters = QString(records::longestRun, QChar(u'ж'));
        const QByteArray record = recordOf([&](QPainter& painter) {
            painter.scale(records::largestScale, records::largestScale);
            painter.setPen(QPen(Qt::black, records::widestPen / records::largestScale));
            painter.setBrush(Qt::black);
            std::vector<QPointF> points;
            for (int i = 0; i < 49; ++i) points.emplace_back(i % 7 * 7, i % 2 * 40);
            painter.drawPolygon(points.data(), int(points.size()));
            painter.setPen(Qt::black);
            for (int i = 0; i < 900; ++i) painter.drawText(QPointF(0, i % 70), letters);
        });
        for (int i = 0; i < 4; ++i) output.write(page(record));
    } else if (layout == "garbled-page") {
        output.write(page("\xee"));
    } else if (layout == "crash") {
        output.write(printing::message(printing::Begun{0}));
        std::abort();
    }
}

}  // namespace
}  // namespace ezu

int main(int argc, char** argv) {
    ezu::makeStandardStreamsBinary();
    const QApplication application(argc, argv);
    QFile input, output;
    if (!input.open(stdin, QIODevice::ReadOnly) ||
        !output.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return EXIT_FAILURE;
    const auto documents = ezu::printing::readDocuments(input.readAll());
    if (!documents || documents->empty()) return EXIT_FAILURE;
    // As ezu-print ends where the system would not bound its memory.
    if (documents->front().layout == "unbounded") return ezu::printing::unbounded;
    ezu::say(output, documents->front().layout);
    return EXIT_SUCCESS;
}
