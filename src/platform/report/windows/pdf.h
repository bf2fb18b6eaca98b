#pragma once

#include <QString>
#include <vector>

#include "platform/report/reports.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/painted_pages.h"

namespace ezu {

/// The pages that the printer would get, as one file.
void writePdf(const PaintedPages& pages, const QString& path);

/// Makes the pages, with the progress of `makePages`, and paints each into the file's content as it comes; the file is
/// written once all are made. False when the user cancelled, and no file is written.
bool writePdf(const std::vector<Document>& documents, const QString& path, const ProgressWatch& watch = {});

}  // namespace ezu
