#include "platform/report/windows/page_making.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include "platform/report/windows/print_messages.h"
#include "platform/report/windows/progress_box.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

constexpr int longestSilenceMs = 60'000;
/// What the pages may take in the program itself, beyond ezu-print's own bound. The largest shipped report on a
/// region of 400 organisations takes 25 MB.
constexpr qint64 largestPages = qint64(150) << 20;

/// Beside the program, never from the search path.
QString printProgram() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + "/ezu-print.exe";
#else
    return QCoreApplication::applicationDirPath() + "/ezu-print";
#endif
}

/// The system now and then fails to create a process that it creates at the next attempt, as Wine does under load:
/// the child has not run then, so another attempt repeats nothing.
bool start(QProcess& child) {
    constexpr int attempts = 3;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        child.start(printProgram(), {});
        if (child.waitForStarted()) return true;
        if (child.error() != QProcess::FailedToStart) return false;
    }
    return false;
}

enum class Outcome { Running, Cancelled, Silent, TooLarge, Garbled };

Failure notPrinted(const QString& layout, const QString& why) {
    return Failure("Отчет по макету " + layout + " не подготовлен к печати: " + why +
                   ". Ничего не напечатано. Упростите макет или восстановите его из поставки программы.");
}

}  // namespace

std::optional<bool> playPages(const PaintedPages& pages, QPagedPaintDevice& device, const QString& layout,
                              const ProgressWatch& watch) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    ProgressBox box;
    ProgressShown progress(box, watch);
    bool cancelled = false;
    QObject::connect(&box, &QDialog::rejected, [&] { cancelled = true; });
    QElapsedTimer clock;
    clock.start();
    PagePainter painter(device);
    for (int page = 0; page < pages.count() && !cancelled; ++page) {
        painter.paint(pages[page]);
        const QString played = QString("Подготовка просмотра: страница %1 из %2").arg(page + 1).arg(pages.count());
        progress.tell(layout, played);
        if (!box.isVisible() && clock.elapsed() >= progressBoxAfterMs) progress.show();
        // The windows stay painted and «Отмена» is heard; the box, modal, keeps all else from the preview.
        QCoreApplication::processEvents();
    }
    box.hide();
    const bool written = painter.end();
    if (cancelled) return std::nullopt;
    return written;
}

std::optional<PaintedPages> makePages(const std::vector<Document>& documents, const ProgressWatch& watch,
                                      const std::function<void(const PaintedPage&)>& arrived) {
    if (documents.empty()) return PaintedPages();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    PaintedPages pages;
    size_t document = 0;
    QByteArray received;
    Outcome outcome = Outcome::Running;
    QProcess child;
    ProgressBox box;
    ProgressShown progress(box, watch);
    QTimer showing, silence;
    QEventLoop loop;
    const auto end = [&](Outcome why) {
        if (outcome == Outcome::Running) outcome = why;
        child.kill();
    };
    const auto tell = [&] {
        const QString done = pages.count() > 0 ? QString(": страница %1").arg(pages.count()) : QString();
        progress.tell(documents[std::min(document, documents.size() - 1)].layout, "Подготовка к печати" + done);
    };
    const auto take = [&] {
        received += child.readAllStandardOutput();
        auto messages = printing::takeMessages(received);
        if (!messages) {
            end(Outcome::Garbled);
            return;
        }
        for (auto& message : *messages) {
            if (const auto* begun = std::get_if<printing::Begun>(&message)) {
                document = begun->document;
            } else {
                if (arrived) arrived(std::get<PaintedPage>(message));
                pages.add(std::move(std::get<PaintedPage>(message)));
                silence.start();
            }
        }
        // With what has come of a page not yet whole.
        if (pages.size() + received.size() > largestPages) end(Outcome::TooLarge);
    };
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        take();
        tell();
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&box, &QDialog::rejected, [&] { end(Outcome::Cancelled); });
    showing.setSingleShot(true);
    showing.setTimerType(Qt::PreciseTimer);
    QObject::connect(&showing, &QTimer::timeout, [&] {
        tell();
        progress.show();
    });
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, [&] { end(Outcome::Silent); });

    // Its messages, which Qt would otherwise keep without end, go nowhere.
    child.setStandardErrorFile(QProcess::nullDevice());
    // It shows no window: on Windows it measures text as the program's own windows do, elsewhere it needs no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", QGuiApplication::platformName() == "windows" ? "windows" : "offscreen");
    child.setProcessEnvironment(environment);
    if (!start(child)) {
        throw Failure("Отчет по макету " + documents.front().layout +
                      " не подготовлен к печати: не удалось запустить программу подготовки печати " +
                      QDir::toNativeSeparators(printProgram()) +
                      ". Ничего не напечатано. Восстановите ее из поставки программы.");
    }
    child.write(printing::documentsMessage(documents));
    child.closeWriteChannel();
    tell();
    showing.start(progressBoxAfterMs);
    silence.start(longestSilenceMs);
    if (child.state() != QProcess::NotRunning) loop.exec();
    box.hide();
    if (outcome == Outcome::Running) take();

    const QString& layout = documents[std::min(document, documents.size() - 1)].layout;
    switch (outcome) {
        case Outcome::Cancelled: return std::nullopt;
        case Outcome::Silent: throw notPrinted(layout, "за минуту не подготовлено ни одной новой страницы");
        case Outcome::TooLarge:
            throw notPrinted(layout, QString("его страницы заняли бы больше %1 МБ").arg(largestPages >> 20));
        case Outcome::Running:
        case Outcome::Garbled: break;
    }
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == printing::outOfMemory) {
        throw notPrinted(layout, QString("ему не хватило %1 МБ памяти").arg(printing::memoryLimit >> 20));
    }
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == printing::unbounded) {
        throw notPrinted(layout, "система не дала ограничить память, которую берет подготовка к печати");
    }
    if (outcome == Outcome::Garbled || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        !received.isEmpty() || pages.count() == 0) {
        throw notPrinted(layout, QString("подготовка прервалась: макету не хватило %1 МБ памяти или в нем ошибка")
                                     .arg(printing::memoryLimit >> 20));
    }
    return pages;
}

}  // namespace ezu
