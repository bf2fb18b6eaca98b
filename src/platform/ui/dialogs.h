#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace ezu {

enum class Icon { None = 0, Stop = 16, Question = 32, Warning = 48, Information = 64 };
enum class Choices { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Box {
    QString text;
    Icon icon = Icon::None;
    QString title;
    /// Milliseconds after which the box closes by itself, with its default answer; 0 waits for the user.
    int timeout = 0;
};

struct FilePicker {
    QString title;
    QString folder;
    /// "*.dbf"; empty shows every file.
    QString pattern;
    QString buttonCaption;
};

/// Thrown when the user presses Escape during progress or on a question of yes or no. The action wrapper undoes what is
/// not committed.
struct Cancelled {};

/// How the program speaks to its user. Logic knows nothing else of the screen, so it runs in tests without one.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// `ui.show({"РАСЧЕТ ЗАКОНЧЕН", Icon::Information, "ВНИМАНИЕ !!!", 1500})`
    void show(const Box& box) { ask(box, Choices::Ok, Answer::Ok); }
    Answer ask(const Box& box, Choices choices, Answer byDefault);
    /// The usual question: Yes or No, with No as the default. Esc on it cancels the action (`Cancelled`).
    bool confirm(const Box& box) { return ask(box, Choices::YesNo, Answer::No) == Answer::Yes; }

    /// Nothing when the user cancels.
    std::optional<QString> pickFile(const FilePicker& picker);
    std::optional<QString> pickFolder(const QString& title, const QString& startFolder);

    /// The progress window. Its text stays until the next one or the end of the action.
    void msg(const QString& text) { showProgress(text); }
    /// A running count; cheap enough to call for every record.
    void msg(int count);

    /// Called before anything waits for the user, so that no box or window precedes its data.
    std::function<void()> beforeWaiting = [] {};
    /// Before a box, picker, preview or form: the data reaches the disk and the progress window goes, so that it
    /// never stands over what the user has to read.
    void readyForUser() {
        beforeWaiting();
        endProgress();
    }

    // For the action wrapper and the forms.
    virtual void showFailure(const QString& text) = 0;
    virtual void endProgress() {}
    /// Lets the user work with the open windows until `done` holds.
    virtual void waitUntil(const std::function<bool()>& done) = 0;
    virtual void formOpened(const QString& /*name*/) {}
    virtual void formClosed(const QString& /*name*/) {}

protected:
    virtual Answer showBox(const Box& box, Choices choices, Answer byDefault) = 0;
    virtual std::optional<QString> showFilePicker(const FilePicker& picker) = 0;
    virtual std::optional<QString> showFolderPicker(const QString& title, const QString& startFolder) = 0;
    virtual void showProgress(const QString& text) = 0;
};

}  // namespace ezu
