#pragma once

#include <QPrinter>

#include "platform/report/reports.h"
#include "platform/report/windows/painted_pages.h"

namespace ezu {

/// The workstation's screen and printer.
class PrinterOutput : public ReportOutput {
public:
    /// Shows the print's box, made here.
    std::unique_ptr<Printing> start(const QString& layout, bool isPreview) override;
    void preview(Printing& printing, const Document& document, const std::function<bool()>& print) override;
    bool print(Printing& printing, const std::vector<Document>& documents) override;

private:
    /// Where the last prompt printed: the next one offers it, and the same folder for a file.
    struct Destination {
        QString printer;
        QString folder;
    };
    void offerLastDestination(QPrinter& printer) const;
    void keepDestination(const QPrinter& printer);

    /// The document of the preview that stands open, and its pages.
    struct Previewed {
        const Document* document = nullptr;
        const PaintedPages* pages = nullptr;
    };
    Previewed previewed_;
    Destination lastDestination_;
};

}  // namespace ezu
