#include "platform/report/windows/print_jobs.h"

namespace ezu {

/// The job goes to the print server only at its end, whole or as far as it came: there is nothing yet to withdraw.
void withdrawJob(QPrinter&) {}

}  // namespace ezu
