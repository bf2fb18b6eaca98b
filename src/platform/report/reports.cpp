#include "platform/report/reports.h"

#include "platform/report/layout.h"
#include "platform/text/failure.h"

namespace ezu {

Reports::Reports(Dialogs& ui, ReportOutput& output, ReportSources sources)
    : ui_(ui), output_(output), sources_(std::move(sources)) {}

void Reports::preview(const Report& report) {
    const auto printing = output_.start(report.layout, true);
    const Document document = fill({report}, *printing).front();
    // A print from the preview is a print like any other, and fails in the same box, above the preview.
    output_.preview(*printing, document, [&] {
        const auto fromPreview = output_.start(document.layout, false);
        return printOrSayWhy(*fromPreview, {document});
    });
}

bool Reports::print(const std::vector<Report>& chain) {
    if (chain.empty()) return true;
    const auto printing = output_.start(chain.front().layout, false);
    return printOrSayWhy(*printing, fill(chain, *printing));
}

std::vector<Document> Reports::fill(const std::vector<Report>& chain, Printing& printing) const {
    // The print tells of itself in its own box.
    ui_.endProgress();
    std::vector<Document> documents;
    for (const Report& report : chain) {
        documents.push_back(fillLayout(report, sources_, [&] { printing.working(); }));
    }
    ui_.readyForUser();
    return documents;
}

bool Reports::printOrSayWhy(Printing& printing, const std::vector<Document>& documents) {
    try {
        return output_.print(printing, documents);
    } catch (const Failure& failure) {
        printing.end();
        // A missing printer undoes nothing: what the action did before is still to be printed.
        ui_.show({failure.text(), Icon::Stop, "ПЕЧАТЬ НЕ ВЫПОЛНЕНА"});
        return false;
    }
}

}  // namespace ezu
