#pragma once

#include "app/session.h"
#include "platform/report/reports.h"

namespace ezu {

/// What every layout may name: the tables of the catalogue, and who prints for which period on which day.
ReportSources reportSources(const Session& session);

}  // namespace ezu
