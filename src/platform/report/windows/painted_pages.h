#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <map>
#include <vector>

namespace ezu {

struct PaintedPage {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The data of a QPicture at `dotsPerInch`, from the sheet's top left corner, compressed: a page of a long table
    /// paints each rule of each cell with its own pen and brush, some 750 kB a page, which compress sixteenfold.
    QByteArray picture;

    static PaintedPage of(QPageLayout::Orientation orientation, const QPicture& picture);
};

/// Pages as they were painted apart from the windows, one picture each: the preview and the printer play the same.
class PaintedPages {
public:
    void add(PaintedPage page);
    int count() const { return static_cast<int>(pages_.size()); }
    const PaintedPage& operator[](int page) const { return pages_[size_t(page)]; }
    /// The bytes that the pictures take.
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

private:
    QPagedPaintDevice& device_;
    QPageRanges ranges_;
    QPainter painter_;
    /// Each picture brings its own copy of the images it prints; one for each content, so that the device holds a
    /// logo of every page, or twenty names of it, once.
    std::map<QByteArray, QImage> images_;
    int number_ = 0;
    bool failed_ = false;
};

}  // namespace ezu
