#include "platform/report/windows/printer_output.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "platform/report/windows/page_format.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/page_player.h"
#include "platform/report/windows/pages.h"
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

/// Ends the preview once a paint of a page takes longer than a page may take to play (`PaintWork`), or leaves the
/// program holding more memory than it may, as one of pages that a broken ezu-print sent: nothing of it is painted
/// again.
class PreviewBound {
public:
    explicit PreviewBound(QDialog& preview) : preview_(preview) {}

    bool overran() const { return overran_; }
    /// False once it has overrun.
    bool holds(PaintWork& painting) {
        if (!overran_ && (painting.longerThan(PagePainter::longestPageMs) || memory_.passed())) {
            overran_ = true;
            QTimer::singleShot(0, &preview_, &QDialog::reject);
        }
        return !overran_;
    }

private:
    QDialog& preview_;
    MemoryBound memory_;
    bool overran_ = false;
};

/// A page of the preview, played from its record over the sheet that the preview draws. The preview's own picture of
/// it would play inside Qt's paint event however long it took; this play ends within its bound.
class PreviewPage : public QGraphicsItem {
public:
    PreviewPage(QGraphicsItem& sheet, const PaintedPage& page, const PrintResources& resources, PreviewBound& bound)
        : QGraphicsItem(&sheet), page_(page), resources_(resources), bound_(bound) {
        // The sheet's own bounds take in its shadow, as wide all round.
        const QRectF shadowed = sheet.boundingRect();
        const qreal shadow = std::max(-shadowed.left(), qreal(0));
        paper_ = shadowed.adjusted(shadow, shadow, -shadow, -shadow);
        // As the preview keeps its sheets: scrolled, they are not played again.
        setCacheMode(DeviceCoordinateCache);
    }

    QRectF boundingRect() const override { return paper_; }
    /// None, so that the preview, which takes every item that it finds at a place for one of its sheets, never finds
    /// this one.
    QPainterPath shape() const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (bound_.overran()) return;
        PaintWork painting;
        const QSizeF dots = a4(page_.orientation).fullRectPixels(dotsPerInch).size();
        painter->save();
        painter->setClipRect(paper_, Qt::IntersectClip);
        painter->translate(paper_.topLeft());
        painter->scale(paper_.width() / dots.width(), paper_.height() / dots.height());
        playRecord(page_.record, *painter, resources_, [&] { return bound_.holds(painting); });
        // One operation may overrun alone.
        bound_.holds(painting);
        painter->restore();
    }

private:
    const PaintedPage& page_;
    const PrintResources& resources_;
    PreviewBound& bound_;
    QRectF paper_;
};

/// Each sheet of the preview that has none yet gets its page, in the order in which the preview lays them out.
void playOnSheets(QGraphicsScene& scene, const PaintedPages& pages, PreviewBound& bound) {
    std::vector<QGraphicsItem*> sheets;
    for (QGraphicsItem* item : scene.items()) {
        if (!item->parentItem()) sheets.push_back(item);
    }
    std::sort(sheets.begin(), sheets.end(), [](const QGraphicsItem* one, const QGraphicsItem* other) {
        return std::pair(one->y(), one->x()) < std::pair(other->y(), other->x());
    });
    for (size_t page = 0; page < std::min(sheets.size(), size_t(pages.count())); ++page) {
        if (sheets[page]->childItems().isEmpty())
            new PreviewPage(*sheets[page], pages[int(page)], pages.resources(), bound);
    }
}

/// The prompt names its job: a print of several jobs, as the organisation form's, brings a prompt for each.
QString promptTitle(const std::vector<Document>& documents) {
    if (!documents.front().job.isEmpty()) return "Печать " + documents.front().job;
    QString title = "Печать: " + documents.front().layout;
    if (documents.size() > 1) title += " – " + documents.back().layout;
    return title;
}

/// Qt asks whether to replace the file that the prompt names under the prompt's title, which names the print: the
/// question gets a title that names it.
class ReplaceQuestionTitle : public QObject {
public:
    explicit ReplaceQuestionTitle(QWidget& prompt) : QObject(&prompt), prompt_(prompt) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = event->type() == QEvent::Polish ? qobject_cast<QMessageBox*>(object) : nullptr;
        if (box && box->icon() == QMessageBox::Question && opensFrom(*box, prompt_)) {
            box->setWindowTitle("Заменить файл?");
        }
        return false;
    }

private:
    QWidget& prompt_;
};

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
    PreviewBound bound(dialog);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::FitToWidth);
        // Made anew with the sheets at each play.
        if (auto* sheets = view->findChild<QGraphicsView*>()) {
            QObject::connect(view, &QPrintPreviewWidget::previewChanged, &dialog,
                             [&, sheets] { playOnSheets(*sheets->scene(), *pages, bound); });
        }
    }
    printThrough(dialog, print);
    offerOnlyWhatPrints(dialog);

    // An exception must not pass through Qt's event loop.
    bool painted = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // Only the sheets, at once: each page plays on its sheet as it shows (PreviewPage). That ends the print that
        // the click began.
        const QByteArray nothing(1, char(records::Op::End));
        PagePainter sheets(*target);
        for (int page = 0; page < pages->count(); ++page) sheets.paint({(*pages)[page].orientation, nothing}, {});
        painted = sheets.end() && painted;
        if (!progress.hasEnded()) progress.end();
    });
    // A print from the preview prints the pages shown.
    previewed_ = {&document, &*pages};
    const auto forget = qScopeGuard([this] { previewed_ = {}; });
    dialog.exec();
    if (bound.overran()) throw answeredWrongly(document.layout);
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
    new ReplaceQuestionTitle(prompt);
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
