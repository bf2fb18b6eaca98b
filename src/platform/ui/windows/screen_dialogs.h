#pragma once

#include <QElapsedTimer>
#include <memory>

#include "platform/ui/dialogs.h"

namespace ezu {

/// The look and the Russian standard texts of all windows. Call it once, when the QApplication exists.
void prepareApplication();

/// Whether the print prompt can print into a file on a machine without a printer. Qt's own prompt can; the prompt of
/// Windows, which Qt shows there, cannot, and closes at once.
bool printPromptPrintsToFile();

class ProgressWindow;

/// Boxes, pickers and progress on the real screen.
class ScreenDialogs : public Dialogs {
public:
    ScreenDialogs();
    ~ScreenDialogs() override;

    void showFailure(const QString& text) override;
    void endProgress() override;
    void waitUntil(const std::function<bool()>& done) override;

protected:
    Answer showBox(const Box& box, Choices choices, Answer byDefault) override;
    std::optional<QString> showFilePicker(const FilePicker& picker) override;
    std::optional<QString> showFolderPicker(const QString& title, const QString& startFolder) override;
    void showProgress(const QString& text) override;

private:
    std::unique_ptr<ProgressWindow> progress_;
    QElapsedTimer sinceDrawn_;
};

}  // namespace ezu
