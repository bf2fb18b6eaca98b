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

constexpr int longestSilenceMs = 60'000;

/// Beside the program, never from the search path.
QString printProgram() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + "/ezu-print.exe";
#else
    return QCoreApplication::applicationDirPath() + "/ezu-print";
#endif
}

enum class Outcome { Running, Cancelled, Silent, PageTooLarge, TooLarge, Garbled, OtherBuild };

/// Of the layout, which is then at fault.
Failure notPrinted(const QString& layout, const QString& why) {
    return Failure("Отчет по макету " + layout + " не подготовлен к печати: " + why +
                   ". Ничего не напечатано. Упростите макет или восстановите его из поставки программы.");
}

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
        painter.paint(pages[page], pages.images());
        const QString played = QString("%1: страница %2 из %3")
                                   .arg(playing == Playing::Preview ? "Подготовка просмотра" : "Печать")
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
                                      const Arrived& arrived) {
    if (progress.isCancelled()) return std::nullopt;
    if (documents.empty()) return PaintedPages();

    PaintedPages pages;
    size_t document = 0;
    printing::Words words;
    Outcome outcome = Outcome::Running;
    bool ended = false;
    Answering answering(ended);
    MemoryBound memoryBound;
    QProcess child;
    QTimer silence;
    QEventLoop loop;
    const auto end = [&](Outcome why) {
        if (outcome == Outcome::Running) outcome = why;
        ended = true;
        child.kill();
    };
    const auto tell = [&] {
        const QString done = pages.count() > 0 ? QString(": страница %1").arg(pages.count()) : QString();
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
        // Any word of it: the minute counts its silence, not its work.
        if (!messages.empty()) silence.start();
        for (auto& message : messages) {
            if (outcome != Outcome::Running) return;
            if (const auto* begun = std::get_if<printing::Begun>(&message)) {
                document = begun->document;
            } else if (auto* image = std::get_if<QImage>(&message)) {
                added(pages.add(std::move(*image)));
            } else if (auto* page = std::get_if<PaintedPage>(&message)) {
                if (added(pages.add(std::move(*page))) && arrived && !arrived(pages, answering)) end(Outcome::Garbled);
            }
            if (memoryBound.passed()) end(Outcome::Garbled);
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
    QObject::connect(&silence, &QTimer::timeout, [&] { end(Outcome::Silent); });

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
    silence.start(longestSilenceMs);
    if (child.state() != QProcess::NotRunning) loop.exec();
    if (outcome == Outcome::Running) take();

    const QString& layout = documents[std::min(document, documents.size() - 1)].layout;
    const bool endedItself = child.exitStatus() == QProcess::NormalExit;
    switch (outcome) {
        case Outcome::Cancelled: return std::nullopt;
        case Outcome::Silent: throw notPrinted(layout, "за минуту не подготовлено ни одной новой страницы");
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
    if (memory.endedChild() || (endedItself && child.exitCode() == printing::outOfMemory)) {
        throw notPrinted(layout, QString("ему не хватило %1 МБ памяти").arg(printing::memoryLimit >> 20));
    }
    if (endedItself && child.exitCode() == printing::unbounded) {
        throw notPrinted(layout, "система не дала ограничить память, которую берет подготовка к печати");
    }
    // Killed, crashed or cut off from outside, or ended before its last page. Past its bound of memory Qt may fault
    // where an allocation failed unchecked, which looks the same from here.
    if (!endedItself || child.exitCode() != 0 || words.pending() > 0 || pages.count() == 0) {
        throw printProgramFailed(
            layout, QString("прервала работу (возможно, ей не хватило %1 МБ памяти)").arg(printing::memoryLimit >> 20),
            "Повторите печать; если это повторится, восстановите ее из поставки программы.");
    }
    return pages;
}

std::optional<PaintedPages> makePages(const std::vector<Document>& documents, const ProgressWatch& watch,
                                      const Arrived& arrived) {
    if (documents.empty()) return PaintedPages();
    PrintProgress progress(documents.front().layout, false, watch);
    return makePages(documents, progress, arrived);
}

}  // namespace ezu
