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
#include "platform/report/windows/page_play.h"
#include "platform/report/windows/page_player.h"
#include "platform/report/windows/pages.h"
#include "platform/report/windows/pdf.h"
#include "platform/report/windows/preview_keys.h"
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

class PreviewPage;

/// Plays the preview's pages as their sheets show, one at a time and apart from the windows (`PagePlay`), each into a
/// picture of its sheet at the size shown: a sheet shows its page once played. The pictures of the pages played last
/// are kept within a bound, so that a sheet scrolled back into sight shows at once; another plays again. Once a play
/// takes longer than a page may, or leaves the program holding more memory than it may, the preview ends as one of
/// pages that a broken ezu-print sent: nothing of it is played again.
class PreviewPlays : public QObject {
public:
    PreviewPlays(QDialog& preview, const PaintedPages& pages) : preview_(preview), pages_(pages) {
        QObject::connect(&watch_, &QTimer::timeout, this, [this] { watch(); });
    }

    /// The sheets, which the preview may delete after these, forget them.
    ~PreviewPlays() override;

    bool overran() const { return overran_; }
    void setView(QGraphicsView& view) { view_ = &view; }
    void add(int page, PreviewPage& sheet) { sheets_[page] = &sheet; }

    /// That of the sheet's page at the size shown, once played; until then nothing, and the sheet is updated when it
    /// is.
    const QImage* picture(int page, QSize size);
    void forget(int page) {
        sheets_.erase(page);
        wanted_.erase(page);
    }

private:
    struct Picture {
        QImage image;
        qint64 lastShown = 0;
    };

    void playNext();
    void played();
    void watch();
    void keepWithinBound();

    /// Far more than a screen of sheets at any zoom: a sheet is drawn from its dots at most.
    static constexpr qint64 mostKept = qint64(150) << 20;

    QDialog& preview_;
    const PaintedPages& pages_;
    QGraphicsView* view_ = nullptr;
    std::map<int, PreviewPage*> sheets_;
    std::map<int, QSize> wanted_;
    std::map<int, Picture> kept_;
    qint64 shown_ = 0;
    PlayThread thread_;
    /// The play that goes on, of its page into its picture.
    std::unique_ptr<PagePlay> play_;
    int playing_ = 0;
    std::shared_ptr<QImage> playedInto_;
    QTimer watch_;
    MemoryBound memory_;
    bool overran_ = false;
};

/// A page of the preview, played from its record over the sheet that the preview draws. The preview's own picture of
/// it would play inside Qt's paint event however long it took.
class PreviewPage : public QGraphicsItem {
public:
    PreviewPage(QGraphicsItem& sheet, int page, PreviewPlays& plays)
        : QGraphicsItem(&sheet), page_(page), plays_(&plays) {
        plays.add(page, *this);
        // The sheet's own bounds take in its shadow, as wide all round.
        const QRectF shadowed = sheet.boundingRect();
        const qreal shadow = std::max(-shadowed.left(), qreal(0));
        paper_ = shadowed.adjusted(shadow, shadow, -shadow, -shadow);
        // As the preview keeps its sheets: scrolled, they are not drawn again.
        setCacheMode(DeviceCoordinateCache);
    }
    ~PreviewPage() override {
        if (plays_) plays_->forget(page_);
    }

    QRectF boundingRect() const override { return paper_; }
    /// None, so that the preview, which takes every item that it finds at a place for one of its sheets, never finds
    /// this one.
    QPainterPath shape() const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QSize shown = painter->worldTransform().mapRect(paper_).toAlignedRect().size();
        if (const QImage* picture = plays_ ? plays_->picture(page_, shown) : nullptr)
            painter->drawImage(paper_, *picture);
    }
    void forgetPlays() { plays_ = nullptr; }

private:
    const int page_;
    PreviewPlays* plays_;
    QRectF paper_;
};

PreviewPlays::~PreviewPlays() {
    for (const auto& [page, sheet] : sheets_) sheet->forgetPlays();
}

const QImage* PreviewPlays::picture(int page, QSize size) {
    if (overran_ || size.isEmpty()) return nullptr;
    // No larger than the page's own dots: a sheet zoomed past them is drawn larger.
    const QSize dots = a4(pages_[page].orientation).fullRectPixels(dotsPerInch).size();
    if (size.width() > dots.width()) size = dots;
    const auto kept = kept_.find(page);
    if (kept != kept_.end() && kept->second.image.size() == size) {
        kept->second.lastShown = ++shown_;
        return &kept->second.image;
    }
    if (!play_ || playing_ != page || playedInto_->size() != size) wanted_[page] = size;
    playNext();
    return nullptr;
}

void PreviewPlays::playNext() {
    if (play_ || overran_) return;
    // Of the sheets wanted, one that is still in sight.
    const QRectF sight = view_ ? view_->mapToScene(view_->viewport()->rect()).boundingRect() : QRectF();
    while (!wanted_.empty()) {
        const auto [page, size] = *wanted_.begin();
        wanted_.erase(wanted_.begin());
        const auto sheet = sheets_.find(page);
        if (sheet == sheets_.end() || (view_ && !sheet->second->sceneBoundingRect().intersects(sight))) continue;
        const QSizeF dots = a4(pages_[page].orientation).fullRectPixels(dotsPerInch).size();
        playing_ = page;
        playedInto_ = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        play_ = std::make_unique<PagePlay>(
            thread_, [picture = playedInto_, record = pages_[page].record, resources = pages_.resources(),
                      dots](const std::function<bool()>& goOn) {
                if (picture->isNull()) return false;
                picture->fill(Qt::transparent);
                QPainter painter(picture.get());
                painter.scale(picture->width() / dots.width(), picture->height() / dots.height());
                return playRecord(record, painter, resources, goOn);
            });
        play_->whenEnded([this] { played(); });
        watch_.start(20);
        return;
    }
}

void PreviewPlays::played() {
    watch_.stop();
    if (play_->overran(memory_)) return watch();
    // A picture that could not be made shows nothing, and is not asked for again at that size.
    kept_[playing_] = {play_->played() ? std::move(*playedInto_) : QImage(playedInto_->size(), QImage::Format_Mono),
                       ++shown_};
    play_.reset();
    playedInto_.reset();
    keepWithinBound();
    if (const auto sheet = sheets_.find(playing_); sheet != sheets_.end()) sheet->second->update();
    playNext();
}

void PreviewPlays::watch() {
    if (!play_ || !play_->overran(memory_)) return;
    overran_ = true;
    watch_.stop();
    play_.reset();
    QTimer::singleShot(0, &preview_, &QDialog::reject);
}

void PreviewPlays::keepWithinBound() {
    qint64 bytes = 0;
    for (const auto& [page, picture] : kept_) bytes += picture.image.sizeInBytes();
    while (bytes > mostKept && kept_.size() > 1) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& one, const auto& other) {
            return one.second.lastShown < other.second.lastShown;
        });
        bytes -= oldest->second.image.sizeInBytes();
        kept_.erase(oldest);
    }
}

/// Each sheet of the preview that has none yet gets its page, in the order in which the preview lays them out.
void playOnSheets(QGraphicsScene& scene, const PaintedPages& pages, PreviewPlays& plays) {
    std::vector<QGraphicsItem*> sheets;
    for (QGraphicsItem* item : scene.items()) {
        if (!item->parentItem()) sheets.push_back(item);
    }
    std::sort(sheets.begin(), sheets.end(), [](const QGraphicsItem* one, const QGraphicsItem* other) {
        return std::pair(one->y(), one->x()) < std::pair(other->y(), other->x());
    });
    for (size_t page = 0; page < std::min(sheets.size(), size_t(pages.count())); ++page) {
        if (sheets[page]->childItems().isEmpty()) new PreviewPage(*sheets[page], int(page), plays);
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
    dialog.setWindowTitle(document.job.isEmpty() ? "Просмотр печати: " + document.layout
                                                 : "Просмотр печати " + document.job);
    dialog.resize(dialog.screen()->availableSize() * 0.9);
    centreOnOwner(dialog);
    PreviewPlays plays(dialog, *pages);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::FitToWidth);
        // Made anew with the sheets at each play.
        if (auto* sheets = view->findChild<QGraphicsView*>()) {
            plays.setView(*sheets);
            QObject::connect(view, &QPrintPreviewWidget::previewChanged, &dialog,
                             [&, sheets] { playOnSheets(*sheets->scene(), *pages, plays); });
        }
    }
    printThrough(dialog, print);
    offerOnlyWhatPrints(dialog);
    takeKeysAsItOpens(dialog);

    // An exception must not pass through Qt's event loop.
    bool painted = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // Only the sheets, at once: each page plays on its sheet as it shows (PreviewPage). That ends the print that
        // the click began. The preview keeps its printer, on which nothing plays.
        // An Esc heard after the last page came and before the preview showed.
        if (progress.isCancelled()) QTimer::singleShot(0, &dialog, &QDialog::reject);
        PagePainter sheets(std::shared_ptr<QPagedPaintDevice>(std::shared_ptr<void>(), target));
        for (int page = 0; page < pages->count(); ++page) sheets.paintBlank((*pages)[page].orientation);
        painted = sheets.end() && painted;
        if (!progress.hasEnded()) progress.end();
    });
    // A print from the preview prints the pages shown.
    previewed_ = {&document, &*pages};
    const auto forget = qScopeGuard([this] { previewed_ = {}; });
    dialog.exec();
    if (plays.overran()) throw answeredWrongly(document.layout);
    if (!painted) throw printerFailure();
}

bool PrinterOutput::print(Printing& printing, const std::vector<Document>& documents) {
    if (documents.empty()) return true;
    // Made by `start`.
    auto& progress = static_cast<PrintProgress&>(printing);
    // Kept by a page left in its play, which may still paint on it.
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    requirePrinter(*printer);
    const bool isPreviewed = documents.size() == 1 && previewed_.document &&
                             documents.front().layout == previewed_.document->layout &&
                             documents.front().html == previewed_.document->html;
    std::optional<PaintedPages> made;
    if (!isPreviewed && !(made = makePages(documents, progress))) return false;
    const PaintedPages& pages = isPreviewed ? *previewed_.pages : *made;
    prepare(*printer, pages, documents.front().layout);
    offerLastDestination(*printer);
    // The prompt waits for the user.
    progress.end();

    QPrintDialog prompt(printer.get(), waitingWindow());
    prompt.setWindowTitle(promptTitle(documents));
    prompt.setMinimumWidth(titleWidth(prompt, prompt.windowTitle()));
    prompt.setMinMax(1, pages.count());
    centreOnOwner(prompt);
    centreWhatItOpens(prompt);
    new ReplaceQuestionTitle(prompt);
    if (prompt.exec() != QDialog::Accepted) return false;
    keepDestination(*printer);
    if (!printer->isValid()) throw printerFailure();
    const QString& layout = documents.front().layout;
    // Qt's own file; the system's prompt prints into a file through the printer's driver.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        try {
            return writePdf(pages, printer->outputFileName(), *printer, layout);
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
