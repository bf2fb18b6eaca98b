#pragma once

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <memory>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/painted_pages.h"

namespace ezu {

/// A PDF in memory as it is written, which a page left in its play keeps (`PagePainter`).
struct PdfContent : std::enable_shared_from_this<PdfContent> {
    QBuffer bytes;
    QPdfWriter writer{&bytes};

    PdfContent() { bytes.open(QIODevice::WriteOnly); }
    std::shared_ptr<QPagedPaintDevice> device() { return {shared_from_this(), &writer}; }
};

/// The pages that the printer would get, as one file, played under the box of `playPages` with the page ranges and
/// document name of `settings`. The file takes its name only when whole, so that a cancel, a failure or an end of the
/// program leaves the earlier file of that name as it was. False when the user cancelled.
bool writePdf(const PaintedPages& pages, const QString& path, const QPrinter& settings, const QString& layout);

/// Makes the pages, with the progress of `makePages`, and paints each into the file's content as it comes; the file is
/// written once all are made. False when the user cancelled, and no file is written.
bool writePdf(const std::vector<Document>& documents, const QString& path, const ProgressWatch& watch = {},
              const Patience& patience = {});

}  // namespace ezu
