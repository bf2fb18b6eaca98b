#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"
#include "platform/report/windows/progress_box.h"

namespace ezu {

/// Lays the documents out and paints their pages apart from the windows, in ezu-print beside the program, which may
/// take only so much memory. After half a second a box over the windows names the report and the pages done, with
/// «Отмена»; the windows under it stay painted. Nothing when the user cancels. A Failure that names the layout when
/// the work took too much memory, failed, or made no page for a minute: no page then comes of it. Each page is given
/// to `arrived` as it comes, which a print into a file may paint meanwhile.
std::optional<PaintedPages> makePages(const std::vector<Document>& documents, const ProgressWatch& watch = {},
                                      const std::function<void(const PaintedPage&)>& arrived = {});

/// Plays the pages onto the device of a preview, which asks for all of them at once: after half a second the same box
/// tells the pages played, with «Отмена», and the windows under it stay painted. Nothing when the user cancels, false
/// when the device could not be written.
std::optional<bool> playPages(const PaintedPages& pages, QPagedPaintDevice& device, const QString& layout,
                              const ProgressWatch& watch = {});

}  // namespace ezu
