#pragma once

#include "f14form/sheet.h"
#include "platform/report/reports.h"

namespace ezu::f14form {

/// A record as the print layouts of form No. 14 see it: the table `form` holds the record itself, and each sheet is
/// a table of its lines (`code`, `caption`, `unit`, `figure`) under the name of its section.
class PrintedForm {
public:
    /// An absent record leaves every table empty.
    PrintedForm(const Sheets& sheets, const Record& record);

    Report report(const QString& layout) const;

private:
    Report contents_;
};

}  // namespace ezu::f14form
