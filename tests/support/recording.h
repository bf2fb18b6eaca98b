#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/report/reports.h"
#include "platform/ui/dialogs.h"

namespace ezu {

inline bool operator==(const Box& left, const Box& right) {
    return left.text == right.text && left.icon == right.icon && left.title == right.title &&
           left.timeout == right.timeout;
}
void PrintTo(const Box& box, std::ostream* stream);

/// A user who notes all that is shown and gives prepared replies.
class RecordingDialogs : public Dialogs {
public:
    /// For the coming questions; without one a question takes its default. OK-only boxes use none.
    std::deque<Answer> answers;
    /// For the coming file and folder pickers; without one a picker is cancelled.
    std::deque<QString> picks;
    /// Called with every box before it is answered.
    std::function<void(const Box&)> onBox = [](const Box&) {};
    /// What the user does while a form waits; called again until the wait is over.
    std::function<void()> onWait;

    std::vector<Box> boxes;
    std::vector<FilePicker> pickers;
    QStringList progress;
    /// The error boxes of the action wrapper.
    QStringList failures;
    QStringList openedForms;

    /// Of `boxes`.
    QStringList texts() const;
    /// Forgets what was shown so far.
    void clear();

    void showFailure(const QString& text) override { failures << text; }
    void waitUntil(const std::function<bool()>& done) override;
    void formOpened(const QString& name) override { openedForms << name; }

protected:
    Answer showBox(const Box& box, Choices choices, Answer byDefault) override;
    std::optional<QString> showFilePicker(const FilePicker& picker) override;
    std::optional<QString> showFolderPicker(const QString& title, const QString& startFolder) override;
    void showProgress(const QString& text) override { progress << text; }
};

/// Keeps what is previewed and printed.
class RecordingOutput : public ReportOutput {
public:
    /// Previews and prints alike, in order.
    std::vector<Document> documents;
    int printJobs = 0;
    /// False: the user cancels the printer prompt.
    bool acceptsPrinting = true;

    /// Of `documents`.
    QStringList layouts() const;
    /// What the last document says, its words and cells separated by single blanks.
    QString lastText() const;

    void preview(Printing&, const Document& document, const std::function<bool()>&) override {
        documents.push_back(document);
    }
    bool print(Printing&, const std::vector<Document>& job) override;
};

}  // namespace ezu
