#pragma once

#include "f14form/sheet.h"
#include "platform/report/reports.h"

namespace ezu::f14form {

/// A record as the print layouts of form No. 14 see it. The table `form` holds the record itself, and each sheet is
/// a table of its lines (`part`, `code`, `caption`, `unit`, `figure`, `has_figure`) under the name of its section.
/// The parameters `organisations` and `for_children` are the totals of the last sheet.
class PrintedForm {
public:
    /// An absent record leaves every table empty.
    PrintedForm(const Sheets& sheets, const Record& record);

    Report report(const QString& layout) const;

private:
    Report contents_;
};

}  // namespace ezu::f14form
