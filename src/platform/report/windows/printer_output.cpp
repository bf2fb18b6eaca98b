#include "platform/report/windows/printer_output.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "platform/report/windows/page_making.h"
#include "platform/report/windows/pdf.h"
#include "platform/report/windows/progress_box.h"
#include "platform/text/failure.h"
#include "platform/ui/windows/layouts.h"
#include "platform/ui/windows/on_screen.h"
#include "platform/ui/windows/screen_dialogs.h"

namespace ezu {
namespace {

void prepare(QPrinter& printer, const PaintedPages& pages, const QString& jobName) {
    // The pages bring their own margins.
    printer.setFullPage(true);
    printer.setPageLayout(pages.pageLayout());
    printer.setDocName(jobName);
}

Failure printerFailure() {
    return Failure("Не удалось напечатать документ. Проверьте принтер и повторите печать.");
}

/// Without a printer Qt prints into a file. Where the prompt lets the user name that file, the user chooses; elsewhere
/// the prompt closes at once, before the user could see it, and a file that nobody asked for is no print either.
void requirePrinter(const QPrinter& printer) {
    if (printPromptPrintsToFile() || (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid())) return;
    throw Failure(
        "Документ не напечатан: в системе не установлен принтер. Установите принтер, выберите его принтером "
        "по умолчанию и повторите печать.");
}

/// Qt's own print button of the preview would print past the program's checks, and leave it a failure to report after
/// the preview has closed; it prints through `print` instead.
void printThrough(QPrintPreviewDialog& dialog, const std::function<bool()>& print) {
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != caption) continue;
        action->disconnect(&dialog);
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog, print] {
            if (print()) dialog.accept();
        });
    }
}

/// The pages bring their orientation and paper from their layouts, and print so whatever the printer is set to: a turn
/// or a page setup chosen in the preview would only play every page anew and change nothing.
void offerOnlyWhatPrints(QPrintPreviewDialog& dialog) {
    auto* tools = dialog.findChild<QToolBar*>();
    if (!tools) return;
    QStringList ignored;
    for (const char* text : {"Portrait", "Landscape", "Page setup"})
        ignored << QCoreApplication::translate("QPrintPreviewDialog", text);
    // A separator stays only after a tool that is still shown.
    const QAction* shown = nullptr;
    for (QAction* action : tools->actions()) {
        if (ignored.contains(action->text()) || (action->isSeparator() && (!shown || shown->isSeparator()))) {
            action->setVisible(false);
        } else {
            shown = action;
        }
    }
}

/// The preview paints its pages inside Qt's own paint events, where no play of the program's can end them: a paint that
/// takes longer than a page may take to play, or leaves the program holding more memory than it may, closes the preview
/// as one of pages that a broken ezu-print sent, and nothing of it is painted again.
class PaintWatch : public QObject {
public:
    PaintWatch(QDialog& preview, QWidget& pages) : preview_(preview) { pages.installEventFilter(this); }

    bool overran() const { return overran_; }

protected:
    bool eventFilter(QObject* pages, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_) return false;
        if (overran_) return true;
        // The paint itself, timed, within the one that Qt delivers.
        painting_ = true;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(pages, event);
        painting_ = false;
        if (clock.elapsed() > PagePainter::longestPageMs || memory_.passed()) {
            overran_ = true;
            QTimer::singleShot(0, &preview_, &QDialog::reject);
        }
        return true;
    }

private:
    QDialog& preview_;
    MemoryBound memory_;
    bool painting_ = false;
    bool overran_ = false;
};

/// The prompt names its job: a print of several jobs, as the organisation form's, brings a prompt for each.
QString promptTitle(const std::vector<Document>& documents) {
    QString title = "Печать: " + documents.front().layout;
    if (documents.size() > 1) title += " – " + documents.back().layout;
    return title;
}

}  // namespace

std::unique_ptr<Printing> PrinterOutput::start(const QString& layout, bool isPreview) {
    return std::make_unique<PrintProgress>(layout, isPreview);
}

void PrinterOutput::preview(Printing& printing, const Document& document, const std::function<bool()>& print) {
    // Made by `start`.
    auto& progress = static_cast<PrintProgress&>(printing);
    const auto pages = makePages({document}, progress);
    if (!pages) return;
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, *pages, document.layout);

    QPrintPreviewDialog dialog(&printer, waitingWindow());
    dialog.setObjectName(document.layout);
    dialog.setWindowTitle("Просмотр печати: " + document.layout);
    dialog.resize(dialog.screen()->availableSize() * 0.9);
    centreOnOwner(dialog);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    std::optional<PaintWatch> paintWatch;
    if (auto* pages = dialog.findChild<QGraphicsView*>()) paintWatch.emplace(dialog, *pages->viewport());
    printThrough(dialog, print);
    offerOnlyWhatPrints(dialog);

    // An exception must not pass through Qt's event loop.
    bool painted = true;
    std::optional<Failure> overran;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // The preview plays every page at once, a few seconds for hundreds of them; «Отмена» closes it. It plays them
        // first as it shows, which ends the print that the click began; a later play is a print of its own.
        std::optional<PrintProgress> again;
        PrintProgress& playing = progress.hasEnded() ? again.emplace(document.layout, true) : progress;
        std::optional<bool> played;
        try {
            played = playPages(*pages, *target, document.layout, Playing::Preview, playing);
        } catch (const Failure& failure) {
            overran = failure;
        }
        playing.end();
        if (!played) QTimer::singleShot(0, &dialog, &QDialog::reject);
        painted = painted && played.value_or(true);
    });
    // A print from the preview prints the pages shown.
    previewed_ = {&document, &*pages};
    const auto forget = qScopeGuard([this] { previewed_ = {}; });
    dialog.exec();
    if (paintWatch && paintWatch->overran()) overran = answeredWrongly(document.layout);
    if (overran) throw *overran;
    if (!painted) throw printerFailure();
}

bool PrinterOutput::print(Printing& printing, const std::vector<Document>& documents) {
    if (documents.empty()) return true;
    // Made by `start`.
    auto& progress = static_cast<PrintProgress&>(printing);
    QPrinter printer(QPrinter::HighResolution);
    requirePrinter(printer);
    const bool isPreviewed = documents.size() == 1 && previewed_.document &&
                             documents.front().layout == previewed_.document->layout &&
                             documents.front().html == previewed_.document->html;
    std::optional<PaintedPages> made;
    if (!isPreviewed && !(made = makePages(documents, progress))) return false;
    const PaintedPages& pages = isPreviewed ? *previewed_.pages : *made;
    prepare(printer, pages, documents.front().layout);
    offerLastDestination(printer);
    // The prompt waits for the user.
    progress.end();

    QPrintDialog prompt(&printer, waitingWindow());
    prompt.setWindowTitle(promptTitle(documents));
    prompt.setMinimumWidth(titleWidth(prompt, prompt.windowTitle()));
    prompt.setMinMax(1, pages.count());
    centreOnOwner(prompt);
    centreWhatItOpens(prompt);
    if (prompt.exec() != QDialog::Accepted) return false;
    keepDestination(printer);
    if (!printer.isValid()) throw printerFailure();
    const QString& layout = documents.front().layout;
    // Qt's own file; the system's prompt prints into a file through the printer's driver.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        try {
            return writePdf(pages, printer.outputFileName(), printer, layout);
        } catch (const Failure& failure) {
            throw Failure("Не удалось напечатать документ в файл. " + failure.text());
        }
    }
    const std::optional<bool> played = playPages(pages, printer, layout, Playing::Print);
    if (played == false) throw printerFailure();
    return played.has_value();
}

void PrinterOutput::offerLastDestination(QPrinter& printer) const {
    if (!lastDestination_.folder.isEmpty()) {
        printer.setOutputFileName(QDir(lastDestination_.folder).filePath(printer.docName() + ".pdf"));
    } else if (!lastDestination_.printer.isEmpty()) {
        printer.setPrinterName(lastDestination_.printer);
    }
}

void PrinterOutput::keepDestination(const QPrinter& printer) {
    // A file only of Qt's own: the system's prompt prints into a file through the printer's driver.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        lastDestination_ = {{}, QFileInfo(printer.outputFileName()).absolutePath()};
    } else {
        lastDestination_ = {printer.printerName(), {}};
    }
}

}  // namespace ezu
