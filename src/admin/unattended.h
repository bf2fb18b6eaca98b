#pragma once

#include "platform/report/reports.h"
#include "platform/text/failure.h"
#include "platform/ui/dialogs.h"

namespace ezu::admin {

/// Lets the program's own actions run with nobody at the screen: questions take their default, and a failure goes
/// on to the caller.
class Unattended : public Dialogs, public ReportOutput {
public:
    void showFailure(const QString& text) override { throw Failure(text); }
    void waitUntil(const std::function<bool()>&) override {}
    void preview(Printing&, const Document&, const std::function<bool()>&) override {}
    bool print(Printing&, const std::vector<Document>&) override { return false; }

protected:
    Answer showBox(const Box&, Choices, Answer byDefault) override { return byDefault; }
    std::optional<QString> showFilePicker(const FilePicker&) override { return std::nullopt; }
    std::optional<QString> showFolderPicker(const QString&, const QString&) override { return std::nullopt; }
    void showProgress(const QString&) override {}
};

}  // namespace ezu::admin
