#pragma once

class QPrinter;

// How a printer's job is withdrawn on each system; the halves of its source for Linux (`_unix`) and Windows (`_win`)
// say it.
namespace ezu {

/// Withdraws the job that the printer has begun, where Qt's own abort does not.
void withdrawJob(QPrinter& printer);

}  // namespace ezu
