#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <deque>

#include "app/session.h"

class QWidget;

namespace ezu::drive {

/// Stands where the user would: takes commands from standard input whenever the program waits, and writes what
/// the program shows to standard output.
class Driver : public Dialogs, public ReportOutput {
public:
    Driver(Edition edition, const QString& root);

    /// Runs the edition to its end, or to the end of the input, and ends the process.
    [[noreturn]] void run();

    void showFailure(const QString& text) override;
    void waitUntil(const std::function<bool()>& done) override;
    void formOpened(const QString& name) override;
    void formClosed(const QString& name) override;
    void preview(Printing&, const Document& document, const std::function<bool()>&) override;
    bool print(Printing&, const std::vector<Document>& documents) override;

protected:
    Answer showBox(const Box& box, Choices choices, Answer byDefault) override;
    std::optional<QString> showFilePicker(const FilePicker& picker) override;
    std::optional<QString> showFolderPicker(const QString& title, const QString& startFolder) override;
    void showProgress(const QString& text) override;

private:
    void execute(QString line);
    void executeOnForm(const QString& command, QString arguments);
    std::optional<QString> nextPick();
    void watchPrint(QWidget& box, const QString& text);
    void reportIdle();
    [[noreturn]] void quit(int status);

    Session session_;
    std::deque<Answer> answers_;
    std::deque<QString> picks_;
    int line_ = 0;
    bool lineIsOpen_ = true;
    QElapsedTimer lineTimer_;
};

}  // namespace ezu::drive
