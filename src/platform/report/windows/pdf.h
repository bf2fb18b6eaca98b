#pragma once

#include <QString>
#include <vector>

#include "platform/report/reports.h"

namespace ezu {

/// The pages that the printer would get, as one file.
void writePdf(const std::vector<Document>& documents, const QString& path);

}  // namespace ezu
