#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/table/table.h"
#include "platform/ui/dialogs.h"

namespace ezu {

/// One layout to print: `{"statys", {{"f14_lpu", chosenRows}}, {{"name_lpu_62", name}}}`.
struct Report {
    QString layout;
    /// The records to print for a table that the layout names, filtered and ordered by the caller. A table that is
    /// not listed here is taken whole from the database.
    std::map<QString, Records> tables;
    std::map<QString, Value> parameters;
    /// In a chain: go on with the page numbers of the layout before.
    bool continuesPageNumbers = false;
    /// Said of the first of a chain, where its layouts name it too little: what its print prompt, or its preview, calls
    /// it, such as «1 из 2: титульный лист – ДН.СТАЦИОНАР».
    QString job;
};

/// A layout filled with its data.
struct Document {
    QString layout;
    QString html;
    bool continuesPageNumbers = false;
    QString job;
};

/// One print, from the click that asks for it, before its layouts are filled in, to its end: an action that a click
/// starts takes no other click until it ends.
class Printing {
public:
    virtual ~Printing() = default;
    /// Now and then while the layouts are filled in, so that the print can tell the user of it meanwhile.
    virtual void working() {}
    /// Before the print waits for the user, as a box does that says why it failed.
    virtual void end() {}
};

/// Where documents go: the screen and the printer, or files in tests.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    /// Where a print starts, before anything of it is done: the preview or print that follows is part of it.
    virtual std::unique_ptr<Printing> start(const QString& /*layout*/, bool /*isPreview*/) {
        return std::make_unique<Printing>();
    }
    /// Waits until the user closes the preview. Its own print button calls `print`, which is true when the document
    /// went to the printer: the preview then closes.
    virtual void preview(Printing& printing, const Document& document, const std::function<bool()>& print) = 0;
    /// One job with one prompt; false when the user cancels it. A Failure when there is no printer or it fails.
    virtual bool print(Printing& printing, const std::vector<Document>& documents) = 0;
};

/// What layouts can name beyond what their Report brings.
struct ReportSources {
    QString layoutFolder;
    /// Null for an unknown name.
    std::function<const Table*(const QString& name)> table;
    /// The parameters that every layout may use: organisation, period, today's date.
    std::function<std::map<QString, Value>()> parameters;
};

class Reports {
public:
    Reports(Dialogs& ui, ReportOutput& output, ReportSources sources);

    void preview(const Report& report);
    /// False when the user cancels the printer prompt, or when nothing could be printed: a box then says why, and the
    /// action goes on with what it did before the print.
    bool print(const std::vector<Report>& chain);

private:
    std::vector<Document> fill(const std::vector<Report>& chain, Printing& printing) const;
    bool printOrSayWhy(Printing& printing, const std::vector<Document>& documents);

    Dialogs& ui_;
    ReportOutput& output_;
    ReportSources sources_;
};

}  // namespace ezu
