#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"
#include "platform/report/windows/progress_box.h"
#include "platform/text/failure.h"

namespace ezu {

/// Told of the pages each time one comes, the last of them: it may play it meanwhile, the windows answering, and ask
/// `goOn` now and then whether the play goes on. False when the page overran its play (`PagePainter::overran`).
using Arrived = std::function<bool(const PaintedPages& pages, const std::function<bool()>& goOn)>;

/// How long a print waits on ezu-print: for any word of it, and for its next page. A test may wait less; the boxes
/// still name the usual times.
struct Patience {
    int silenceMs = 60'000;
    int pagelessMs = 300'000;
};

/// Lays the documents out and paints their pages apart from the windows, in ezu-print beside the program, which may
/// take only so much memory. The box of the print names the report and the pages done, with «Отмена»; the windows
/// under it stay painted. Nothing when the user cancels. A Failure when the layout took too much memory or time, or its
/// pages would cost the program too much, or ezu-print stopped answering, failed or spoke wrongly (so too when the
/// program's memory passed its `MemoryBound` meanwhile, or a page overran its play): no page then comes of it, and the
/// box blames the layout only where the layout is at fault. A print into a file may paint each page as it comes.
std::optional<PaintedPages> makePages(const std::vector<Document>& documents, PrintProgress& progress,
                                      const Arrived& arrived = {}, const Patience& patience = {});
/// The same as a print of its own.
std::optional<PaintedPages> makePages(const std::vector<Document>& documents, const ProgressWatch& watch = {},
                                      const Arrived& arrived = {}, const Patience& patience = {});

/// The box of a print whose ezu-print answered wrongly: its pages do not read, or overran their play.
Failure answeredWrongly(const QString& layout);

/// What the pages are played for, which the box names.
enum class Playing { Preview, Print };

/// Plays the pages onto a device, the preview's, which asks for all of them at once, or a printer's or a file's: the
/// box of the print tells the pages played, with «Отмена», and the windows under it stay painted. Nothing when the user
/// cancels: the device is then left without the pages to come (`PagePainter::abort`). False when the device could not
/// be written. A Failure, as of pages that a broken ezu-print sent, when a page overran its play.
std::optional<bool> playPages(const PaintedPages& pages, const std::shared_ptr<QPagedPaintDevice>& device,
                              const QString& layout, Playing playing, PrintProgress& progress);
/// The same as a print of its own.
std::optional<bool> playPages(const PaintedPages& pages, const std::shared_ptr<QPagedPaintDevice>& device,
                              const QString& layout, Playing playing = Playing::Preview,
                              const ProgressWatch& watch = {});

}  // namespace ezu
