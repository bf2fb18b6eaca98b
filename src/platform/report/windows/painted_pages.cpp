#include "platform/report/windows/painted_pages.h"

#include <QPaintEngine>
#include <QPrinter>

#include "platform/process/process.h"
#include "platform/report/windows/page_format.h"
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

bool PaintWork::longerThan(qint64 ms, qint64 asideMs) {
    constexpr qint64 lookEveryMs = 50;
    if (clock_.elapsed() - asideMs <= ms) return false;
    if (!lastLook_.isValid() || lastLook_.elapsed() >= lookEveryMs) {
        lastLook_.start();
        const qint64 workedNowMs = workedMsOfThisProgram();
        // A program that has run this far has worked: none is a time that could not be read.
        workedMs_ = workedAtStartMs_ > 0 && workedNowMs > 0 ? workedNowMs - workedAtStartMs_ : clock_.elapsed();
    }
    return workedMs_ > ms;
}

void PagePainter::paint(const PaintedPage& page, const PrintResources& resources) {
    ++number_;
    if (failed_ || (!ranges_.isEmpty() && !ranges_.contains(number_))) return;
    const QPageLayout layout = a4(page.orientation);
    if (!device_.pageLayout().isEquivalentTo(layout) && takesLayoutNow()) device_.setPageLayout(layout);
    if (!(painter_.isActive() ? device_.newPage() : painter_.begin(&device_))) {
        failed_ = true;
        return;
    }
    // Each page from the device's own state, whatever the last left.
    painter_.save();
    painter_.scale(qreal(device_.logicalDpiX()) / dotsPerInch, qreal(device_.logicalDpiY()) / dotsPerInch);
    PaintWork work;
    // The windows' answers meanwhile, by the clock.
    qint64 answeringMs = 0;
    const auto overran = [&] {
        overran_ = overran_ || work.longerThan(longestPageMs, answeringMs) || memory_.passed();
        return overran_;
    };
    const auto goOn = [&] {
        if (overran()) return false;
        if (!goOn_) return true;
        const qint64 beforeMs = work.clockMs();
        const bool goesOn = goOn_();
        answeringMs += work.clockMs() - beforeMs;
        return goesOn;
    };
    // One operation may overrun alone.
    if (!playRecord(page.record, painter_, resources, goOn) || overran()) failed_ = true;
    painter_.restore();
}

bool PagePainter::takesLayoutNow() const {
    // A printer that prints takes a new layout only into PDF, as Qt's own file and the printers of CUPS do: elsewhere,
    // in the preview and on Windows, it keeps the job's and would only warn of it at each page.
    const auto* printer = dynamic_cast<const QPrinter*>(&device_);
    return !printer || printer->printerState() != QPrinter::Active ||
           printer->paintEngine()->type() == QPaintEngine::Pdf;
}

bool PagePainter::end() {
    return !failed_ && (!painter_.isActive() || painter_.end());
}

void PagePainter::abort() {
    if (!painter_.isActive()) return;
    // A preview's printer, whose engine keeps pictures of the pages, only ends: Qt frees its engine twice once aborted.
    auto* printer = dynamic_cast<QPrinter*>(&device_);
    const bool isPreview = printer && printer->paintEngine()->type() == QPaintEngine::Picture;
    if (printer && !isPreview && !printer->abort()) withdrawJob(*printer);
    painter_.end();
}

}  // namespace ezu
