#include "platform/report/windows/page_making.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include "platform/process/process.h"
#include "platform/report/windows/print_messages.h"
#include "platform/report/windows/progress_box.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

/// Beside the program, never from the search path.
QString printProgram() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + "/ezu-print.exe";
#else
    return QCoreApplication::applicationDirPath() + "/ezu-print";
#endif
}

enum class Outcome { Running, Cancelled, Silent, Pageless, PageTooLarge, TooLarge, Garbled, OtherBuild };

/// Of the layout, which is then at fault.
Failure notPrinted(const QString& layout, const QString& why) {
    return Failure("Отчет по макету " + layout + " не подготовлен к печати: " + why +
                   ". Ничего не напечатано. Упростите макет или восстановите его из поставки программы.");
}

/// What to do where ezu-print failed in a way that may not come again.
constexpr char tryAgain[] = "Повторите печать; если это повторится, восстановите ее из поставки программы.";

/// Of ezu-print, which is then at fault, not the layout.
Failure printProgramFailed(const QString& layout, const QString& why, const QString& remedy) {
    return Failure("Отчет по макету " + layout + " не подготовлен к печати: программа подготовки печати " +
                   QDir::toNativeSeparators(printProgram()) + " " + why + ". Ничего не напечатано. " + remedy);
}

/// The windows answer now and then while a page plays; false once the print is to end.
class Answering {
public:
    explicit Answering(const bool& ended) : ended_(ended) { clock_.start(); }

    bool operator()() {
        constexpr qint64 answerEveryMs = 50;
        if (clock_.elapsed() >= answerEveryMs) {
            QCoreApplication::processEvents();
            clock_.restart();
        }
        return !ended_;
    }

private:
    const bool& ended_;
    QElapsedTimer clock_;
};

}  // namespace

Failure answeredWrongly(const QString& layout) {
    return printProgramFailed(layout, "ответила неверно", "Восстановите ее из поставки программы.");
}

std::optional<bool> playPages(const PaintedPages& pages, QPagedPaintDevice& device, const QString& layout,
                              Playing playing, PrintProgress& progress) {
    PagePainter painter(device, Answering(progress.isCancelled()));
    for (int page = 0; page < pages.count() && !progress.isCancelled() && !painter.overran(); ++page) {
        painter.paint(pages[page], pages.resources());
        // Not the words of the making before, which counts other pages.
        const QString played = QString("%1: страница %2 из %3")
                                   .arg(playing == Playing::Preview ? "Вывод на экран" : "Печать")
                                   .arg(page + 1)
                                   .arg(pages.count());
        progress.tell(layout, played);
        // The windows stay painted, the box shows when it is due and «Отмена» is heard.
        QCoreApplication::processEvents();
    }
    if (progress.isCancelled() || painter.overran()) {
        painter.abort();
        if (painter.overran()) throw answeredWrongly(layout);
        return std::nullopt;
    }
    return painter.end();
}

std::optional<bool> playPages(const PaintedPages& pages, QPagedPaintDevice& device, const QString& layout,
                              Playing playing, const ProgressWatch& watch) {
    PrintProgress progress(layout, playing == Playing::Preview, watch);
    return playPages(pages, device, layout, playing, progress);
}

std::optional<PaintedPages> makePages(const std::vector<Document>& documents, PrintProgress& progress,
                                      const Arrived& arrived, const Patience& patience) {
    if (progress.isCancelled()) return std::nullopt;
    if (documents.empty()) return PaintedPages();

    PaintedPages pages;
    size_t document = 0;
    printing::Words words;
    Outcome outcome = Outcome::Running;
    bool ended = false;
    Answering answering(ended);
    // How many pages ezu-print said the documents took, which it has to send.
    std::optional<quint32> counted;
    MemoryBound memoryBound;
    QProcess child;
    QTimer silence;
    QTimer pageless;
    // Of ezu-print's own work on the processors, at its last word and where the present wait for a word began.
    qint64 workedAtLastWord = 0, workedAtWait = 0;
    QEventLoop loop;
    const auto end = [&](Outcome why) {
        if (outcome == Outcome::Running) outcome = why;
        ended = true;
        child.kill();
    };
    const auto tell = [&] {
        // ezu-print lays the whole text out before its first page, seconds for a long one.
        const QString done =
            pages.count() > 0 ? QString(": готово страниц: %1").arg(pages.count()) : QString(": разметка страниц");
        progress.tell(documents[std::min(document, documents.size() - 1)].layout, progress.preparing() + done);
    };
    const auto added = [&](PaintedPages::Added added) {
        if (added == PaintedPages::Added::PageTooLarge) end(Outcome::PageTooLarge);
        if (added == PaintedPages::Added::TooLarge) end(Outcome::TooLarge);
        if (added == PaintedPages::Added::Garbled) end(Outcome::Garbled);
        return added == PaintedPages::Added::Yes;
    };
    const auto hear = [&] {
        std::vector<printing::Message> messages;
        const printing::Words::Heard heard = words.hear(child.readAllStandardOutput(), messages);
        // Any word of it: the minute counts its silence, not the time that its pages take to play here, while it may
        // wait to be heard.
        if (!messages.empty()) silence.stop();
        for (auto& message : messages) {
            if (outcome != Outcome::Running) return;
            if (const auto* begun = std::get_if<printing::Begun>(&message)) {
                document = begun->document;
            } else if (const auto* count = std::get_if<printing::Counted>(&message)) {
                if (counted) end(Outcome::Garbled);
                counted = count->pages;
            } else if (std::holds_alternative<printing::Alive>(message)) {
                // Heard, which is all it says.
            } else if (!counted ||
                       (std::holds_alternative<PaintedPage>(message) && quint32(pages.count()) >= *counted)) {
                // A page or an image before the count, or a page past it: ezu-print sends no more than it laid out.
                end(Outcome::Garbled);
            } else if (auto* image = std::get_if<QImage>(&message)) {
                added(pages.add(std::move(*image)));
            } else if (const auto* font = std::get_if<QFont>(&message)) {
                added(pages.add(*font));
            } else if (auto* page = std::get_if<PaintedPage>(&message)) {
                if (!added(pages.add(std::move(*page)))) continue;
                pageless.start();
                if (arrived && !arrived(pages, answering)) end(Outcome::Garbled);
            }
            if (memoryBound.passed()) end(Outcome::Garbled);
        }
        if (!messages.empty()) {
            workedAtLastWord = workedAtWait = workedMs(child.processId());
            silence.start();
        }
        if (heard == printing::Words::Heard::OtherFormat) end(Outcome::OtherBuild);
        if (heard == printing::Words::Heard::Garbled) end(Outcome::Garbled);
        // With what has come, or is said to come, of a message not yet whole, which is refused before it comes.
        const qsizetype coming = std::max(words.pending(), words.pendingLength());
        if (coming > PaintedPages::largestPage) end(Outcome::PageTooLarge);
        if (pages.cost() + coming > PaintedPages::largest) end(Outcome::TooLarge);
    };
    // A page that plays lets the windows answer, when ezu-print may say more: that is heard after it.
    bool hearing = false;
    bool saidMeanwhile = false;
    const auto take = [&] {
        saidMeanwhile = true;
        if (hearing) return;
        hearing = true;
        while (saidMeanwhile && outcome == Outcome::Running) {
            saidMeanwhile = false;
            hear();
        }
        hearing = false;
    };
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        take();
        tell();
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress.box(), &QDialog::rejected, &child, [&] { end(Outcome::Cancelled); });
    silence.setSingleShot(true);
    // A busy machine may keep it waiting for its turn longer than that: it has stopped answering only once it has not
    // worked in the wait, a hundredth of it, or has worked the whole patience since its last word without a word.
    QObject::connect(&silence, &QTimer::timeout, [&] {
        const qint64 worked = workedMs(child.processId());
        const bool works = worked - workedAtWait >= patience.silenceMs / 100;
        if (works && worked - workedAtLastWord < patience.silenceMs) {
            workedAtWait = worked;
            return silence.start();
        }
        end(Outcome::Silent);
    });
    pageless.setSingleShot(true);
    QObject::connect(&pageless, &QTimer::timeout, [&] { end(Outcome::Pageless); });

    // Its messages, which Qt would otherwise keep without end, go nowhere.
    child.setStandardErrorFile(QProcess::nullDevice());
    // It shows no window: on Windows it measures text as the program's own windows do, elsewhere it needs no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", QGuiApplication::platformName() == "windows" ? "windows" : "offscreen");
    child.setProcessEnvironment(environment);
    if (!startChild(child, printProgram(), {})) {
        throw Failure("Отчет по макету " + documents.front().layout +
                      " не подготовлен к печати: не удалось запустить программу подготовки печати " +
                      QDir::toNativeSeparators(printProgram()) +
                      ". Ничего не напечатано. Восстановите ее из поставки программы.");
    }
    const MemoryWatch memory(child, printing::memoryLimit);
    child.write(printing::documentsMessage(documents));
    child.closeWriteChannel();
    tell();
    silence.start(patience.silenceMs);
    pageless.start(patience.pagelessMs);
    if (child.state() != QProcess::NotRunning) loop.exec();
    if (outcome == Outcome::Running) take();

    const QString& layout = documents[std::min(document, documents.size() - 1)].layout;
    const bool endedItself = child.exitStatus() == QProcess::NormalExit;
    switch (outcome) {
        case Outcome::Cancelled: return std::nullopt;
        // ezu-print says that it is alive every second on a clock of its own, whatever its layout does: silent so long,
        // it has hung or been stopped.
        case Outcome::Silent: throw printProgramFailed(layout, "перестала отвечать", tryAgain);
        // Alive all along, it works on a layout that is too slow: no shipped one takes more than seconds.
        case Outcome::Pageless: throw notPrinted(layout, "за пять минут не подготовлено ни одной новой страницы");
        case Outcome::PageTooLarge:
            throw notPrinted(layout,
                             QString("одна его страница заняла бы больше %1 МБ").arg(PaintedPages::largestPage >> 20));
        case Outcome::TooLarge:
            throw notPrinted(layout, QString("его страницы заняли бы больше %1 МБ").arg(PaintedPages::largest >> 20));
        case Outcome::OtherBuild:
            throw printProgramFailed(layout, "другой сборки, чем эта программа",
                                     "Установите программы заново из одной поставки.");
        case Outcome::Garbled: throw answeredWrongly(layout);
        case Outcome::Running: break;
    }
    // Where its own bound keeps it below the watch, the watch ends only an ezu-print that did not bound itself: a
    // broken one, whatever the layout. Elsewhere the watch is the bound that the layout met.
    if (memory.endedChild() && ownLimitKeepsWithinWatch()) {
        throw printProgramFailed(
            layout, QString("заняла больше отведенных ей %1 МБ памяти").arg(printing::memoryLimit >> 20), tryAgain);
    }
    if (memory.endedChild() || (endedItself && child.exitCode() == printing::outOfMemory)) {
        throw notPrinted(layout, QString("ему не хватило %1 МБ памяти").arg(printing::memoryLimit >> 20));
    }
    // The system's refusal, not the layout's fault.
    if (endedItself && child.exitCode() == printing::unbounded) {
        throw printProgramFailed(layout, "не смогла ограничить свою память: система этого не дала",
                                 "Обратитесь к администратору.");
    }
    // Killed, crashed or cut off from outside: a fault of Qt's where an allocation failed at the bound ezu-print ends
    // as the bound's.
    if (!endedItself || child.exitCode() != 0) throw printProgramFailed(layout, "прервала работу", tryAgain);
    // Ended well, having sent less than it said it laid out, or no page: its words were wrong, and no memory ran out.
    if (words.pending() > 0 || pages.count() == 0 || quint32(pages.count()) != counted) throw answeredWrongly(layout);
    return pages;
}

std::optional<PaintedPages> makePages(const std::vector<Document>& documents, const ProgressWatch& watch,
                                      const Arrived& arrived, const Patience& patience) {
    if (documents.empty()) return PaintedPages();
    PrintProgress progress(documents.front().layout, false, watch);
    return makePages(documents, progress, arrived, patience);
}

}  // namespace ezu
