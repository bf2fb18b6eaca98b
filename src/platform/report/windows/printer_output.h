#pragma once

#include "platform/report/reports.h"

namespace ezu {

/// The workstation's screen and printer.
class PrinterOutput : public ReportOutput {
public:
    void preview(const Document& document, const std::function<bool()>& print) override;
    bool print(const std::vector<Document>& documents) override;
};

}  // namespace ezu
