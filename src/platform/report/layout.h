#pragma once

#include "platform/report/reports.h"

namespace ezu {

/// Reads the report's layout and fills it in; docs/layouts.md describes the language. A missing or malformed file,
/// and a name that stands for nothing, are Failures that name the layout. `working` is called every few hundredths of a
/// second meanwhile.
Document fillLayout(const Report& report, const ReportSources& sources, const std::function<void()>& working = {});

}  // namespace ezu
