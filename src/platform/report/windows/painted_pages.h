#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <vector>

#include "platform/report/windows/page_records.h"

namespace ezu {

struct PaintedPage {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// What PageRecorder recorded, at `dotsPerInch` from the sheet's top left corner.
    QByteArray record;

    /// Whether the record reads to its end, which only a broken ezu-print could make it fail to.
    bool reads() const;
};

/// Pages as they were painted apart from the windows, one record each: the preview and the printer play the same.
class PaintedPages {
public:
    void add(PaintedPage page);
    int count() const { return static_cast<int>(pages_.size()); }
    const PaintedPage& operator[](int page) const { return pages_[size_t(page)]; }
    /// The bytes that the records take.
    qint64 size() const { return size_; }
    /// That of the first page.
    QPageLayout pageLayout() const;
    /// Only the device's page ranges, if it has any. False when the device cannot be written.
    bool paintOn(QPagedPaintDevice& device) const;

private:
    std::vector<PaintedPage> pages_;
    qint64 size_ = 0;
};

/// Paints pages onto a device one after another, as they come: only the device's page ranges, if it has any.
class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice& device) : device_(device), ranges_(device.pageRanges()) {}

    void paint(const PaintedPage& page);
    /// False when the device could not be written.
    bool end();
    /// Ends without the pages to come: a printer withdraws its job where its system lets it.
    void abort();

private:
    QPagedPaintDevice& device_;
    QPageRanges ranges_;
    QPainter painter_;
    /// Each record brings its own copy of the images it prints; one for each content, so that the device holds a
    /// logo of every page, or twenty names of it, once.
    SharedImages images_;
    int number_ = 0;
    bool failed_ = false;
};

}  // namespace ezu
