#include "platform/report/windows/painted_pages.h"

#include <QPaintEngine>
#include <QPrinter>

#include "platform/process/process.h"
#include "platform/report/windows/page_format.h"
#include "platform/report/windows/page_play.h"
#include "platform/report/windows/pages.h"
#include "platform/report/windows/print_jobs.h"

namespace ezu {

PaintedPages::Added PaintedPages::add(PaintedPage page) {
    const qint64 budget = std::min(largestPage, largest - cost_);
    const RecordCost cost = readRecord(page.record, resources_, budget);
    if (cost.bytes > budget) return budget == largestPage ? Added::PageTooLarge : Added::TooLarge;
    if (!cost.reads) return Added::Garbled;
    cost_ += cost.bytes;
    pages_.push_back(std::move(page));
    return Added::Yes;
}

PaintedPages::Added PaintedPages::add(QImage image) {
    // In the form that the devices draw without a copy: any other they would convert at each draw, and a preview
    // keeps each copy. Charged at that size before it is made.
    const QImage::Format drawn = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const qint64 bytes = qint64(image.width()) * image.height() * 4;
    if (bytes > largestPage) return Added::PageTooLarge;
    if (bytes > largest - cost_) return Added::TooLarge;
    if (image.format() != drawn) image.convertTo(drawn);
    cost_ += bytes;
    resources_.images.push_back(std::move(image));
    return Added::Yes;
}

PaintedPages::Added PaintedPages::add(const QFont& font) {
    const qint64 bytes = records::cost::of(font);
    if (bytes > largestPage) return Added::PageTooLarge;
    if (bytes > largest - cost_) return Added::TooLarge;
    cost_ += bytes;
    resources_.fonts.push_back(font);
    return Added::Yes;
}

QPageLayout PaintedPages::pageLayout() const {
    return a4(pages_.empty() ? QPageLayout::Portrait : pages_.front().orientation);
}

bool MemoryBound::passed() {
    constexpr qint64 lookEveryMs = 50;
    if (passed_ || (lastLook_.isValid() && lastLook_.elapsed() < lookEveryMs)) return passed_;
    lastLook_.start();
    passed_ = memoryHeldByThisProgram() > most * sanitizerShare;
    return passed_;
}

PaintWork::PaintWork() : workedAtStartMs_(workedMsOfThisProgram()) {
    clock_.start();
}

bool PaintWork::longerThan(qint64 ms) {
    constexpr qint64 lookEveryMs = 50;
    if (clock_.elapsed() <= ms) return false;
    if (!lastLook_.isValid() || lastLook_.elapsed() >= lookEveryMs) {
        lastLook_.start();
        const std::optional<qint64> workedNowMs = workedMsOfThisProgram();
        workedMs_ = workedAtStartMs_ && workedNowMs ? *workedNowMs - *workedAtStartMs_ : clock_.elapsed();
    }
    return workedMs_ > ms;
}

/// The device and its painter, which a page's play uses on its own thread and the windows' thread between the plays.
/// It goes with the last that holds it: a play that was left may still paint on it.
struct PagePainter::Canvas {
    std::shared_ptr<QPagedPaintDevice> device;
    QPainter painter;
    bool ended = false;

    ~Canvas() {
        if (ended || !painter.isActive()) return;
        // A preview's printer, whose engine keeps pictures of the pages, only ends: Qt frees its engine twice once
        // aborted.
        auto* printer = dynamic_cast<QPrinter*>(device.get());
        const bool isPreview = printer && printer->paintEngine()->type() == QPaintEngine::Picture;
        if (printer && !isPreview && !printer->abort()) withdrawJob(*printer);
        painter.end();
    }

    /// To a sheet of that orientation, the first or a new one.
    bool turnTo(QPageLayout::Orientation orientation) {
        const QPageLayout layout = a4(orientation);
        if (!device->pageLayout().isEquivalentTo(layout) && takesLayoutNow()) device->setPageLayout(layout);
        return painter.isActive() ? device->newPage() : painter.begin(device.get());
    }

    bool takesLayoutNow() const {
        // A printer that prints takes a new layout only into PDF, as Qt's own file and the printers of CUPS do:
        // elsewhere, in the preview and on Windows, it keeps the job's and would only warn of it at each page.
        const auto* printer = dynamic_cast<const QPrinter*>(device.get());
        return !printer || printer->printerState() != QPrinter::Active ||
               printer->paintEngine()->type() == QPaintEngine::Pdf;
    }
};

PagePainter::PagePainter(std::shared_ptr<QPagedPaintDevice> device, std::function<bool()> goOn)
    : thread_(std::make_unique<PlayThread>()),
      canvas_(std::make_shared<Canvas>()),
      ranges_(device->pageRanges()),
      goOn_(std::move(goOn)) {
    canvas_->device = std::move(device);
}

PagePainter::~PagePainter() {
    abort();
}

bool PagePainter::takes(int page) const {
    return !failed_ && canvas_ && (ranges_.isEmpty() || ranges_.contains(page));
}

void PagePainter::paint(const PaintedPage& page, const PrintResources& resources) {
    if (!takes(++number_)) return;
    PagePlay play(*thread_, [canvas = canvas_, page, resources](const std::function<bool()>& goOn) {
        if (!canvas->turnTo(page.orientation)) return false;
        QPaintDevice& device = *canvas->device;
        QPainter& painter = canvas->painter;
        // Each page from the device's own state, whatever the last left.
        painter.save();
        painter.scale(qreal(device.logicalDpiX()) / dotsPerInch, qreal(device.logicalDpiY()) / dotsPerInch);
        const bool played = playRecord(page.record, painter, resources, goOn);
        painter.restore();
        return played;
    });
    const PagePlay::Ended ended = play.wait(goOn_, memory_);
    overran_ = ended == PagePlay::Ended::Overran;
    left_ = overran_ || ended == PagePlay::Ended::Stopped;
    failed_ = ended != PagePlay::Ended::Played;
}

void PagePainter::paintBlank(QPageLayout::Orientation orientation) {
    if (!takes(++number_)) return;
    PagePlay turn(*thread_, [canvas = canvas_, orientation](const auto&) { return canvas->turnTo(orientation); });
    if (!turn.waitToEnd()) failed_ = true;
}

bool PagePainter::end() {
    if (failed_ || !canvas_) return false;
    PagePlay ending(*thread_, [canvas = canvas_](const auto&) {
        canvas->ended = true;
        return !canvas->painter.isActive() || canvas->painter.end();
    });
    return ending.waitToEnd();
}

void PagePainter::abort() {
    if (!canvas_) return;
    PagePlay going(*thread_, [canvas = std::move(canvas_)](const auto&) mutable {
        canvas.reset();
        return true;
    });
    // After a play that was left, the device goes once that play has ended, whenever that is.
    if (!left_) going.waitToEnd();
}

}  // namespace ezu
