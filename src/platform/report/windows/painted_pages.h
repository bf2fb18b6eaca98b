#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <functional>
#include <vector>

#include "platform/report/windows/page_player.h"

namespace ezu {

struct PaintedPage {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// What PageRecorder recorded, at `dotsPerInch` from the sheet's top left corner.
    QByteArray record;
};

/// Pages as they were painted apart from the windows, one record each, and the images and fonts that they show: the
/// preview and the printer play the same.
class PaintedPages {
public:
    /// What the pages of a print may cost the program, beyond ezu-print's own bound. The largest shipped report on a
    /// region of 400 organisations costs 47 MB.
    static constexpr qint64 largest = qint64(150) << 20;
    /// What one page may cost, or one image or font: more than an image of the whole sheet, far more than the densest
    /// page of a reduced table.
    static constexpr qint64 largestPage = qint64(40) << 20;

    enum class Added { Yes, PageTooLarge, TooLarge, Garbled };
    /// Garbled when the record does not read, which only a broken ezu-print could send; too large when the page would
    /// cost more than one page or all the pages may.
    Added add(PaintedPage page);
    /// Of the next place among the print's images or fonts.
    Added add(QImage image);
    Added add(const QFont& font);

    int count() const { return static_cast<int>(pages_.size()); }
    const PaintedPage& operator[](int page) const { return pages_[size_t(page)]; }
    const PrintResources& resources() const { return resources_; }
    /// What the pages, images and fonts cost the program, in bytes.
    qint64 cost() const { return cost_; }
    /// That of the first page.
    QPageLayout pageLayout() const;

private:
    std::vector<PaintedPage> pages_;
    PrintResources resources_;
    qint64 cost_ = 0;
};

/// What no charge of the pages foresees, watched while they arrive and play: the program's own memory. Past its bound
/// the print ends as one whose ezu-print answered wrongly.
class MemoryBound {
public:
    static constexpr qint64 most = qint64(1) << 30;

    /// Whether the program holds more than `most`. It looks twenty times a second at most, and says meanwhile what it
    /// saw last.
    bool passed();

private:
    QElapsedTimer lastLook_;
    bool passed_ = false;
};

/// How long a paint has taken: by the clock, but not the time that a busy machine kept the program waiting for its
/// turn, which is no fault of the page. So a paint has taken longer than a time only once the clock has passed it and
/// the program has also worked that long on the processors meanwhile, its threads together: Qt's raster engine blends
/// large fills and images on threads of its own. Where its work cannot be read, the clock alone counts. Asked between
/// the operations of a page, it asks the system for the program's work only once the clock has passed, and then twenty
/// times a second at most.
class PaintWork {
public:
    PaintWork();

    /// Whether the paint has taken longer than `ms`, beside `asideMs` by the clock that the program spent on other
    /// things meanwhile.
    bool longerThan(qint64 ms, qint64 asideMs = 0);
    /// Since the paint began, by the clock.
    qint64 clockMs() const { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
    qint64 workedAtStartMs_;
    QElapsedTimer lastLook_;
    qint64 workedMs_ = 0;
};

/// Paints pages onto a device one after another, as they come: only the device's page ranges, if it has any. `goOn`
/// is asked between the operations of a page whether the play goes on, and may let the windows answer.
class PagePainter {
public:
    /// What a page may take to paint (`PaintWork`), beside what it is charged, without the time that `goOn` takes.
    static constexpr qint64 longestPageMs = 1'000;

    explicit PagePainter(QPagedPaintDevice& device, std::function<bool()> goOn = {})
        : device_(device), ranges_(device.pageRanges()), goOn_(std::move(goOn)) {}

    void paint(const PaintedPage& page, const PrintResources& resources);
    /// Whether a page took longer to paint than it may, or the program held more memory than it may: the play then
    /// ended, as that of pages that a broken ezu-print sent.
    bool overran() const { return overran_; }
    /// False when the device could not be written or a page's play ended before its end.
    bool end();
    /// Ends without the pages to come: a printer withdraws its job where its system lets it.
    void abort();

private:
    bool takesLayoutNow() const;

    QPagedPaintDevice& device_;
    QPageRanges ranges_;
    std::function<bool()> goOn_;
    QPainter painter_;
    int number_ = 0;
    bool failed_ = false;
    bool overran_ = false;
    MemoryBound memory_;
};

}  // namespace ezu
