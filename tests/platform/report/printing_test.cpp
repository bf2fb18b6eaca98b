// Reports are laid out and painted apart from the windows, in ezu-print: what a layout makes of it ends in its pages,
// a box or «Отмена», and the windows go on meanwhile.
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/page_recorder.h"
#include "platform/report/windows/pages.h"
#include "platform/report/windows/pdf.h"
#include "platform/report/windows/print_messages.h"
#include "platform/text/failure.h"
#include "platform/ui/windows/escape_watch.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Optional;
using testing::SizeIs;

enum class Ends { Printed, Box, PrintedOrCancelled, Cancelled };

/// How making the pages of a document ended, and what its progress box said.
struct Outcome {
    Ends end = Ends::Printed;
    QString box;
    QStringList progress;
};

/// As the user does, once the box has shown.
void pressCancel(QWidget& box) {
    QTimer::singleShot(0, &box, [&box] { box.findChild<QAbstractButton*>("cancel")->click(); });
}

/// Presses «Отмена» as soon as the box shows and `ready` holds; without `cancels` lets the work end by itself.
Outcome make(const QString& layout, const QString& html, bool cancels, const std::function<bool()>& ready = {}) {
    Outcome outcome;
    try {
        const auto pages = makePages({{layout, html}}, [&](QWidget& box, const QString& text) {
            outcome.progress << text;
            if (cancels && (!ready || ready())) pressCancel(box);
        });
        outcome.end = pages ? Ends::Printed : Ends::Cancelled;
    } catch (const Failure& failure) {
        outcome.end = Ends::Box;
        outcome.box = failure.text();
    }
    return outcome;
}

/// A window that counts the keys it gets.
class Keyed : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class Printing : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

/// The layouts that froze the windows while Qt worked in them, each far under any count of its text.
TEST_F(Printing, EachRunawayLayoutEndsInItsPagesABoxOrTheCancel) {
    QImage large(5000, 5000, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    large.save(path("logo.png"));
    large.scaled(1500, 1500).save(path("small.png"));
    QString severalNames;
    for (int i = 0; i < 20; ++i)
        severalNames += QString(R"(<img src="%1?%2" width=300>)").arg(path("small.png")).arg(i);
    QString listItems, rowSpans, margins, breaks, families;
    for (int i = 0; i < 1'700; ++i) listItems += QString("<li>%1</li>").arg(i, 3, 10, QChar('0'));
    for (int i = 0; i < 1'000; ++i) rowSpans += "<tr><td rowspan=5000>x</td></tr>";
    for (int i = 0; i < 300; ++i) margins += R"(<p style="margin-top:60000px">x</p>)";
    for (int i = 0; i < 20'000; ++i) families += QString(R"(<span style="font-family:f%1">x</span>)").arg(i);
    writeFile(path("big.css"), QByteArray("p{color:red}\n").repeated(9'999'999 / 13));

    const struct {
        QString layout;
        QString html;
        Ends end;
    } cases[]{
        {"layout-six-logos", QString(R"(<img src="%1" width=200>)").arg(path("logo.png")).repeated(6),
         Ends::PrintedOrCancelled},
        {"layout-one-image-twenty-names", severalNames, Ends::PrintedOrCancelled},
        {"layout-ordered-list", "<ol>" + listItems + "</ol>", Ends::Printed},
        {"layout-square-grid", "<table border=1>" + rowSpans + "</table>", Ends::Cancelled},
        {"layout-imported-sheet", QString("<style>@import url(%1);</style><p>x</p>").arg(path("big.css")), Ends::Box},
        {"layout-huge-letters", R"(<p style="font-size:3000px">)" + QString(13'824, QChar(u'ж')) + "</p>",
         Ends::Printed},
        {"layout-tall-margins", margins, Ends::Cancelled},
        {"layout-nested-spans", QString("<span>").repeated(97'000) + "x" + QString("</span>").repeated(97'000),
         Ends::Cancelled},
        {"layout-line-breaks", "<p>" + QString("x<br>").repeated(193'536) + "</p>", Ends::Cancelled},
        {"layout-font-families", families, Ends::Cancelled},
    };
    for (const auto& [layout, html, end] : cases) {
        const Outcome outcome = make(layout, html, end == Ends::Cancelled || end == Ends::PrintedOrCancelled);
        if (end == Ends::PrintedOrCancelled) {
            EXPECT_NE(outcome.end, Ends::Box) << layout.toStdString() << ": " << outcome.box.toStdString();
        } else {
            EXPECT_EQ(outcome.end, end) << layout.toStdString() << ": " << outcome.box.toStdString();
        }
        if (outcome.end == Ends::Cancelled) {
            EXPECT_THAT(outcome.progress,
                        Contains(AllOf(HasText("Отчет по макету " + layout), HasText("Подготовка к печати"))));
        }
        if (outcome.end == Ends::Box) {
            // Past the bound of memory, whether an allocation failed where it is checked or Qt faulted where it is
            // not, the layout is at fault.
            EXPECT_THAT(outcome.box, AllOf(HasText("Отчет по макету " + layout +
                                                   " не подготовлен к печати: ему не"
                                                   " хватило 640 МБ памяти. Ничего не напечатано. Упростите макет")));
        }
    }
}

TEST_F(Printing, TheBoxCountsThePagesDoneAndTheWindowsArePaintedMeanwhile) {
    class Counted : public QLabel {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent* event) override {
            ++paints;
            QLabel::paintEvent(event);
        }
    } other;
    other.setText("Другое окно");
    other.show();
    QApplication::processEvents();
    const int paintsBefore = other.paints;
    // Pages of one paragraph each, far more than are made in half a second.
    const QString pages = QString(R"(<p style="page-break-after:always">Страница</p>)").repeated(30'000);
    const Outcome outcome = make("layout-many-pages", pages, true, [&] {
        other.update();
        return other.paints > paintsBefore && other.isVisible();
    });
    EXPECT_EQ(outcome.end, Ends::Cancelled);
    EXPECT_THAT(outcome.progress, Contains(HasText("Подготовка к печати: готово страниц: ")));
    EXPECT_GT(other.paints, paintsBefore);
}

TEST_F(Printing, AFileIsWrittenOnlyWithAllItsPages) {
    const QString pdf = path("report.pdf");
    const std::vector<Document> chain{{"first", "<p>Первый</p>"}, {"second", "<p>Второй</p>", true}};
    ASSERT_TRUE(writePdf(chain, pdf));
    const QStringList printed = runTool("pdftotext", {pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_THAT(printed[0], AllOf(HasText("Первый"), HasText("Стр. 1 из 2")));
    EXPECT_THAT(printed[1], AllOf(HasText("Второй"), HasText("Стр. 2 из 2")));

    const QString cancelled = path("cancelled.pdf");
    const std::vector<Document> endless{
        {"layout-tall-margins", QString(R"(<p style="margin-top:60000px">x</p>)").repeated(300)}};
    EXPECT_FALSE(writePdf(endless, cancelled, [](QWidget& box, const QString&) { pressCancel(box); }));
    EXPECT_FALSE(fileExists(cancelled));
}

/// The silence after which a print ends is ezu-print's: a page that plays long here, while ezu-print waits to be
/// heard, is none of it.
TEST_F(Printing, APageThatPlaysLongIsNoSilenceOfThePrintProgram) {
    constexpr int silenceMs = 5'000;
    bool cutShort = false;
    const auto playsLong = [&](const PaintedPages&, const std::function<bool()>& goOn) {
        // Longer than the silence, answering meanwhile as a page's play does: the print never tells it to stop.
        QElapsedTimer playing;
        playing.start();
        while (!cutShort && playing.elapsed() < silenceMs + 1'000) {
            cutShort = !goOn();
            QThread::msleep(10);
        }
        return true;
    };
    const auto pages = makePages({{"plays-long", "<p>Страница</p>"}}, {}, playsLong, {silenceMs, 300'000});
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->count(), 1);
    EXPECT_FALSE(cutShort);
}

/// The key that started the print, pressed again or held down, comes to its box: Enter and Space do nothing there. Esc
/// cancels, also before the box shows, whichever window has the keyboard then, and that window never gets it.
TEST_F(Printing, OfTheKeysOnlyEscCancelsAndItCancelsFromTheStart) {
    const std::vector<Document> manyPages{
        {"keys", QString(R"(<p style="page-break-after:always">Страница</p>)").repeated(30'000)}};
    // As the keyboard sends them: to the part of the box that has the focus, else to the box.
    const auto press = [](QWidget& box, Qt::Key key) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
    };
    int told = 0;
    bool escaped = false;
    EXPECT_EQ(makePages(manyPages,
                        [&](QWidget& box, const QString&) {
                            if (++told == 1) {
                                for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) press(box, key);
                            } else if (!std::exchange(escaped, true)) {
                                // The work went on past the keys.
                                press(box, Qt::Key_Escape);
                            }
                        }),
              std::nullopt);
    EXPECT_TRUE(escaped);

    Keyed other;
    other.show();
    QTimer::singleShot(0, &other, [&] { QTest::keyClick(&other, Qt::Key_Escape); });
    told = 0;
    EXPECT_EQ(makePages(manyPages, [&](QWidget&, const QString&) { ++told; }), std::nullopt);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(other.keys, 0);

    // The box has shown, but the window system still sends the keys to the window behind it, which the box blocks:
    // through the window, as the keyboard's keys come.
    told = 0;
    EXPECT_EQ(makePages(manyPages,
                        [&](QWidget&, const QString&) {
                            if (++told == 1) QTest::keyClick(other.windowHandle(), Qt::Key_Escape);
                        }),
              std::nullopt);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(other.keys, 0);
}

/// An Esc that the windows hear after the click, while the action still works before its print begins, cancels that
/// print as it begins, and the window in front never gets it. An Esc to a box that the action opened is the box's.
TEST_F(Printing, AnEscBetweenTheClickAndThePrintCancelsIt) {
    const std::vector<Document> manyPages{
        {"keys", QString(R"(<p style="page-break-after:always">Страница</p>)").repeated(30'000)}};
    Keyed front;
    front.show();
    {
        const EscapeWatch click;
        QDialog box(&front);
        box.setModal(true);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(EscapeWatch::takeEscape());

        // Queued as the keyboard sends it, and heard while the action lets the windows answer.
        QCoreApplication::postEvent(&front, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::processEvents();
        int told = 0;
        EXPECT_EQ(makePages(manyPages, [&](QWidget&, const QString&) { ++told; }), std::nullopt);
        EXPECT_EQ(told, 0);
    }
    EXPECT_EQ(front.keys, 0);
    EXPECT_FALSE(EscapeWatch::takeEscape());
}

// A print into a file that was killed in its write left its unfinished copy beside the user's file: the next print
// into that folder takes it away, but not one that another print is writing, nor anything else.
TEST_F(Printing, APrintIntoAFolderRemovesWhatAKilledPrintLeftThere) {
    const QString left = path("report.pdf.0k3x9ab.ezu-unfinished");
    const QStringList kept{path("report.pdf.1a2b.0123456789ab.ezu-unfinished"), path("notes.ezu-unfinished"),
                           path("report.pdf.0k3x9ab")};
    for (const QString& name : kept + QStringList{left}) writeFile(name, "x");
    const QString underWayName = path("other.pdf.00zz9a1.ezu-unfinished");
    const WriteFolder folder(QFileInfo(underWayName).path());
    QFile underWay;
    ASSERT_FALSE(folder.openNew(underWay, QFileInfo(underWayName).fileName()));
    ASSERT_TRUE(folder.hold(underWay, QFileInfo(underWayName).fileName()));
    ASSERT_TRUE(writePdf({{"first", "<p>Первый</p>"}}, path("second.pdf")));
    EXPECT_FALSE(QFile::exists(left));
    for (const QString& name : kept + QStringList{underWayName}) {
        EXPECT_TRUE(fileExists(name)) << name.toStdString();
    }
}

// A print into a file writes it only where nothing or a plain file stands: whatever else stands there is named, and
// nothing is written where a link leads, nor into a print folder that another user's link leads to.
TEST_F(Printing, APrintIntoAFileIsRefusedWhereSomethingElseStandsInItsPlace) {
    const QString outside = path("outside/theirs.pdf"), missing = path("outside/missing.pdf");
    makeFolder(path("outside"));
    writeFile(outside, "theirs");
    const std::pair<Plant, QString> refusals[]{
        {Plant::LinkOut, "ссылка, которая может вести в чужой файл. Удалите ее"},
        {Plant::DanglingLink, "ссылка, которая может вести в чужой файл. Удалите ее"},
        {Plant::Pipe, "канал, сокет или устройство. Удалите или переименуйте его"},
        {Plant::Folder, "папка. Удалите или переименуйте ее"},
    };
    for (const auto& [plant, refusal] : refusals) {
        SCOPED_TRACE(nameOf(plant));
        const QString report = path("report.pdf");
        if (!plantAt(plant, report, outside, missing)) continue;
        EXPECT_EQ(failureOf([&] {
                      writePdf({{"first", "<p>Первый</p>"}}, report);
                  }),
                  "Файл " + QDir::toNativeSeparators(report) + " не удалось записать: на месте файла " + refusal +
                      " и повторите.");
        EXPECT_EQ(readFile(outside), "theirs");
        EXPECT_FALSE(QFileInfo::exists(missing));
        QDir(report).removeRecursively();
        QFile::remove(report);
    }
    if (QDir::separator() == '\\' || runTool("/usr/bin/id", {"-u"}).trimmed() != "0") return;
    // The print folder itself replaced by a link of another user's, in a folder of a third.
    runTool("/bin/chown", {"50001", folder.path()});
    linkFolder(path("outside"), path("printed"));
    runTool("/bin/chown", {"-h", "50002", path("printed")});
    writeFile(path("outside/second.pdf.0k3x9ab.ezu-unfinished"), "theirs, under way");
    EXPECT_THAT(failureOf([&] {
                    writePdf({{"first", "<p>Первый</p>"}}, path("printed/second.pdf"));
                }),
                HasText("ссылка другого пользователя"));
    EXPECT_THAT(QDir(path("outside")).entryList(QDir::Files),
                testing::ElementsAre("second.pdf.0k3x9ab.ezu-unfinished", "theirs.pdf"));
}

/// Images that each take a while to decode, each a file of its own, as many as `files`: Qt reads them all in one step
/// of the layout, seconds long for a few.
QString slowImages(const QTemporaryDir& folder, int files) {
    QImage large(5000, 5000, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    large.save(&png, "PNG");
    QString html;
    for (int i = 0; i < files; ++i) {
        // What follows the image's end makes another file of it, which a reader of the image passes over.
        const QString name = folder.filePath(QString("slow-%1.png").arg(i));
        writeFile(name, png.data() + QByteArray::number(i));
        html += QString(R"(<img src="%1" width=200>)").arg(name);
    }
    return html;
}

/// A long table takes seconds to lay out before its first page, and so do large images in one long step:
/// meanwhile ezu-print says that it is alive, so that the minute of silence after which the print ends counts from its
/// last word.
TEST_F(Printing, ThePrintProgramSaysItIsAliveWhileItLaysOut) {
    QString rows;
    for (int i = 0; i < 30'000; ++i)
        rows += QString("<tr><td>%1</td><td>Медицинская организация %1</td><td>1 234,56</td></tr>").arg(i);
    const struct {
        QString layout;
        QString html;
    } cases[]{
        {"long-table", "<table border=1>" + rows + "</table>"},
        {"slow-images", slowImages(folder, 10)},
    };
#ifdef Q_OS_WIN
    const QString program = QCoreApplication::applicationDirPath() + "/ezu-print.exe";
#else
    const QString program = QCoreApplication::applicationDirPath() + "/ezu-print";
#endif
    for (const auto& [layout, html] : cases) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        ASSERT_TRUE(startProgram(child, program, {}));
        child.write(printing::documentsMessage({{layout, html}}));
        child.closeWriteChannel();
        printing::Words words;
        std::vector<printing::Message> said;
        const auto has = [&](const auto& kind) {
            return std::any_of(said.begin(), said.end(), [](const auto& message) {
                return std::holds_alternative<std::decay_t<decltype(kind)>>(message);
            });
        };
        // Heard as it is said, before anything of a page has come, not held back in a buffer until the first page.
        bool aliveBeforeAnyPage = false;
        ASSERT_TRUE(waitUntil([&] {
            child.waitForReadyRead(100);
            EXPECT_EQ(words.hear(child.readAllStandardOutput(), said), printing::Words::Heard::Reading);
            aliveBeforeAnyPage = aliveBeforeAnyPage || (has(printing::Alive{}) && !has(PaintedPage{}) &&
                                                        !has(QImage{}) && words.pending() == 0);
            return has(PaintedPage{}) || child.state() == QProcess::NotRunning;
        }));
        child.kill();
        child.waitForFinished();
        EXPECT_TRUE(has(PaintedPage{})) << layout.toStdString();
        EXPECT_TRUE(aliveBeforeAnyPage) << layout.toStdString();
    }
}

/// A sound layout that is too slow ends in the box that names it, after the wait for a new page, never in one that
/// blames ezu-print, which says that it is alive meanwhile however long each step of the layout takes.
TEST_F(Printing, ASlowLayoutIsBlamedOnItselfNotOnThePrintProgram) {
    // Both shorter than the one step in which Qt reads the images, before the first page.
    const Patience shortly{2'000, 5'000};
    const QString box = failureOf([&] { makePages({{"slow-images", slowImages(folder, 40)}}, {}, {}, shortly); });
    EXPECT_EQ(box,
              "Отчет по макету slow-images не подготовлен к печати: за пять минут не подготовлено ни одной новой "
              "страницы. Ничего не напечатано. Упростите макет или восстановите его из поставки программы.");
}

/// What ezu-print sends is taken as it comes whole, after its greeting; a message that does not read to its length is
/// no page at all, not a blank one.
TEST_F(Printing, OnlyWholeMessagesThatReadToTheirLengthAreTaken) {
    SentResources sent;
    PageRecorder recorder(QSize(100, 100), false, sent);
    QPainter(&recorder).drawText(QPointF(10, 10), "страница");
    const QByteArray greeting = printing::greeting();
    const QByteArray begun = printing::message(printing::Begun{1});
    const QByteArray page = printing::message(PaintedPage{QPageLayout::Landscape, recorder.record()});
    const auto heard = [&](const QByteArray& said) {
        printing::Words words;
        std::vector<printing::Message> messages;
        // As it may come, a byte at a time.
        for (const char byte : said) {
            if (words.hear(QByteArray(1, byte), messages) != printing::Words::Heard::Reading)
                return std::pair(words, messages);
        }
        return std::pair(words, messages);
    };
    const auto [words, taken] = heard(greeting + begun + page + page.first(7));
    ASSERT_THAT(taken, SizeIs(2));
    EXPECT_EQ(std::get<printing::Begun>(taken[0]).document, 1u);
    EXPECT_EQ(std::get<PaintedPage>(taken[1]).record, recorder.record());
    EXPECT_EQ(std::get<PaintedPage>(taken[1]).orientation, QPageLayout::Landscape);
    EXPECT_EQ(words.pending(), 7);

    const auto lengthened = [](QByteArray message, int by) {
        qToBigEndian(quint32(qFromBigEndian<quint32>(message.constData()) + by), message.data());
        return message + QByteArray(std::max(by, 0), '\0');
    };
    const auto verdict = [](const QByteArray& said) {
        printing::Words words;
        std::vector<printing::Message> messages;
        return words.hear(said, messages);
    };
    QByteArray unknownKind = begun;
    unknownKind[4] = 9;
    // Garbage: a length that no ezu-print could fill, known before it comes.
    const QByteArray garbage(16, '\xee');
    for (const QByteArray& lie : {lengthened(begun, 1), lengthened(begun, -1) + "x", unknownKind, garbage})
        EXPECT_EQ(verdict(greeting + lie), printing::Words::Heard::Garbled) << lie.toHex().toStdString();
    // Without the greeting, or of another format.
    EXPECT_EQ(verdict(begun + page), printing::Words::Heard::Garbled);
    QByteArray otherFormat = greeting;
    otherFormat[otherFormat.size() - 1] = char(otherFormat.back() + 1);
    EXPECT_EQ(verdict(otherFormat + begun), printing::Words::Heard::OtherFormat);
}

/// What a page costs the program is bounded, not only its bytes: a page with nothing on it costs the device's page.
TEST_F(Printing, PagesAreTakenOnlyWithinWhatTheyMayCost) {
    SentResources sent;
    const PaintedPage empty{QPageLayout::Portrait, PageRecorder(QSize(100, 100), false, sent).record()};
    ASSERT_EQ(empty.record.size(), 1);
    PaintedPages pages;
    while (pages.add(empty) == PaintedPages::Added::Yes) {
    }
    // Of 150 MB, at 4 096 bytes and its one byte each.
    EXPECT_EQ(pages.count(), 38'390);
    // So are the print's fonts, each at 96 bytes and its family's 10 000 letters of two.
    QFont font;
    font.setFamily(QString(10'000, 'x'));
    PaintedPages fonts;
    int taken = 0;
    for (; fonts.add(font) == PaintedPages::Added::Yes; ++taken) {
    }
    EXPECT_EQ(taken, 7'826);
    EXPECT_EQ(PaintedPages().add(PaintedPage{QPageLayout::Portrait, "x"}), PaintedPages::Added::Garbled);
}

/// Where the system lacks the families that a layout names, ezu-print lays the text out in a twin of the same widths,
/// or in Qt's own font: its pages play in those very fonts, each sent once for the print, and a page of runs in fonts
/// of many missing families plays as soon as a page of any other.
TEST_F(Printing, PagesPlayInTheFontsInWhichEzuPrintLaidThemOut) {
    QString missing;
    for (int run = 0; run < 330; ++run) {
        QStringList families;
        for (int i = 0; i < 99; ++i) families << QString("f%1-%2").arg(run).arg(i);
        missing += QString(R"(<span style="font-family:%1">x </span>)").arg(families.join(','));
    }
    const std::vector<Document> documents{
        {"fonts", R"(<p style="font-family:'Times New Roman'; font-size:40px">Итого по медицинским организациям</p>)"
                  R"(<p style="font-family:Arial">Arial</p><p style="font-family:'Courier New'">Courier New</p>)"
                  R"(<p style="font-family:Helvetica">Helvetica</p><p>)" +
                      missing + "</p>"}};
    const auto made = makePages(documents);
    ASSERT_TRUE(made);
    // Those in which they were drawn, once each: at most the four named, the one of the 330 runs and the page number's.
    EXPECT_LE(made->resources().fonts.size(), 6u);
    // Here, where the same fonts are, as the layout paints its page straight onto the sheet.
    const PrintedPages laidOut(documents);
    ASSERT_EQ(made->count(), 1);
    const auto sheet = [] {
        QImage image(a4(QPageLayout::Portrait).fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        image.fill(Qt::white);
        return image;
    };
    QImage straight = sheet(), played = sheet();
    QPainter onto(&straight);
    laidOut.paint(0, onto);
    onto.end();
    QPainter player(&played);
    EXPECT_TRUE(playRecord((*made)[0].record, player, made->resources()));
    player.end();
    EXPECT_TRUE(played == straight);

    // Within its bound of time, which the families once took to look up at each run.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    EXPECT_EQ(playPages(*made, writer, "fonts"), std::optional(true));
}

/// A preview asks for every page at once: the box shows while they play, and «Отмена» ends the play.
TEST_F(Printing, APreviewPlaysItsPagesUnderTheBoxAndEndsOnTheCancel) {
    const auto made = makePages({{"first", "<p>Первый</p>"}});
    ASSERT_TRUE(made);
    const auto played = [&](int copies, const ProgressWatch& watch) {
        PaintedPages pages;
        for (const QFont& font : made->resources().fonts) pages.add(font);
        for (int i = 0; i < copies; ++i) EXPECT_EQ(pages.add((*made)[0]), PaintedPages::Added::Yes);
        QBuffer content;
        content.open(QIODevice::WriteOnly);
        QPdfWriter writer(&content);
        const std::optional<bool> written = playPages(pages, writer, "first", Playing::Preview, watch);
        return std::pair(written, content.size());
    };
    const auto [few, fewBytes] = played(2, {});
    EXPECT_EQ(few, true);
    EXPECT_GT(fewBytes, 0);

    // Far more than play in half a second.
    QStringList told;
    const auto [cancelled, bytes] = played(20'000, [&](QWidget& box, const QString& text) {
        told << text;
        pressCancel(box);
    });
    EXPECT_EQ(cancelled, std::nullopt);
    ASSERT_THAT(told, SizeIs(testing::Ge(1)));
    EXPECT_THAT(
        told.front().toStdString(),
        AllOf(testing::StartsWith("Отчет по макету first\nВывод на экран: страница "), testing::EndsWith(" из 20000")));
}

}  // namespace
}  // namespace ezu
