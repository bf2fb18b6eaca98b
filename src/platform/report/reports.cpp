#include "platform/report/reports.h"

#include "platform/report/layout.h"
#include "platform/text/failure.h"

namespace ezu {

Reports::Reports(Dialogs& ui, ReportOutput& output, ReportSources sources)
    : ui_(ui), output_(output), sources_(std::move(sources)) {}

void Reports::preview(const Report& report) {
    const Document document = fillLayout(report, sources_);
    ui_.readyForUser();
    // A print from the preview is a print like any other, and fails in the same box, above the preview.
    output_.preview(document, [&] { return printOrSayWhy({document}); });
}

bool Reports::print(const std::vector<Report>& chain) {
    std::vector<Document> documents;
    for (const Report& report : chain) documents.push_back(fillLayout(report, sources_));
    ui_.readyForUser();
    return printOrSayWhy(documents);
}

bool Reports::printOrSayWhy(const std::vector<Document>& documents) {
    try {
        return output_.print(documents);
    } catch (const Failure& failure) {
        // A missing printer undoes nothing: what the action did before is still to be printed.
        ui_.show({failure.text(), Icon::Stop, "ПЕЧАТЬ НЕ ВЫПОЛНЕНА"});
        return false;
    }
}

}  // namespace ezu
