#include "platform/report/windows/printer_output.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include "platform/report/windows/page_making.h"
#include "platform/text/failure.h"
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

}  // namespace

void PrinterOutput::preview(const Document& document, const std::function<bool()>& print) {
    const auto pages = makePages({document});
    if (!pages) return;
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, *pages, document.layout);

    QPrintPreviewDialog dialog(&printer, waitingWindow());
    dialog.setObjectName(document.layout);
    dialog.setWindowTitle("Просмотр печати: " + document.layout);
    dialog.resize(dialog.screen()->availableSize() * 0.9);
    centreOnOwner(dialog);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    printThrough(dialog, print);

    // An exception must not pass through Qt's event loop.
    bool painted = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // The preview plays every page at once, a few seconds for hundreds of them; «Отмена» closes it.
        const std::optional<bool> played = playPages(*pages, *target, document.layout);
        if (!played) QTimer::singleShot(0, &dialog, &QDialog::reject);
        painted = painted && played.value_or(true);
    });
    // A print from the preview prints the pages shown.
    previewed_ = {&document, &*pages};
    const auto forget = qScopeGuard([this] { previewed_ = {}; });
    dialog.exec();
    if (!painted) throw printerFailure();
}

bool PrinterOutput::print(const std::vector<Document>& documents) {
    if (documents.empty()) return true;
    QPrinter printer(QPrinter::HighResolution);
    requirePrinter(printer);
    const bool isPreviewed = documents.size() == 1 && previewed_.document &&
                             documents.front().layout == previewed_.document->layout &&
                             documents.front().html == previewed_.document->html;
    std::optional<PaintedPages> made;
    if (!isPreviewed && !(made = makePages(documents))) return false;
    const PaintedPages& pages = isPreviewed ? *previewed_.pages : *made;
    prepare(printer, pages, documents.front().layout);

    QPrintDialog prompt(&printer, waitingWindow());
    prompt.setWindowTitle("Печать");
    prompt.setMinMax(1, pages.count());
    centreOnOwner(prompt);
    if (prompt.exec() != QDialog::Accepted) return false;
    if (!printer.isValid() || !pages.paintOn(printer)) throw printerFailure();
    return true;
}

}  // namespace ezu
