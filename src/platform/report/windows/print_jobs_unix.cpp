#include "platform/report/windows/print_jobs.h"

namespace ezu {

/// Qt's own abort does nothing here either, and Qt offers no way to withdraw the job: it hands the print server the
/// pages that came, as a job of their own, at the job's end.
void withdrawJob(QPrinter&) {}

}  // namespace ezu
