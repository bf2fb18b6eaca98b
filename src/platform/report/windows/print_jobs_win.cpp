#include "platform/report/windows/print_jobs.h"

#include <QPrinter>

// Before the system's other headers, which take its types as given.
#include <windows.h>

#include <QtPrintSupport/private/qprintengine_win_p.h>

namespace ezu {

/// Qt's own abort does nothing on Windows: the system withdraws the job that the printer's device has begun, and Qt's
/// end of it then only fails.
void withdrawJob(QPrinter& printer) {
    auto* engine = dynamic_cast<QWin32PrintEngine*>(printer.printEngine());
    if (engine && engine->getDC()) AbortDoc(engine->getDC());
}

}  // namespace ezu
