#pragma once

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"

namespace ezu {

/// The workstation's screen and printer.
class PrinterOutput : public ReportOutput {
public:
    void preview(const Document& document, const std::function<bool()>& print) override;
    bool print(const std::vector<Document>& documents) override;

private:
    /// The document of the preview that stands open, and its pages.
    struct Previewed {
        const Document* document = nullptr;
        const PaintedPages* pages = nullptr;
    };
    Previewed previewed_;
};

}  // namespace ezu
