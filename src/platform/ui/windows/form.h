#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/desktop.h"
#include "platform/ui/windows/layouts.h"
#include "platform/ui/windows/text_box.h"

namespace ezu {

using Handler = std::function<void()>;

/// A top-level window. A subclass makes its controls in its constructor and lays them out:
///
///     setLayout(column({row({label("Год:"), box("Text1", boundTo(session.god0, 4)), stretch}),
///                       button("Command1", "ВЫХОД", [this] { closeView(); })}));
///
/// Every handler runs as an action: the box being edited is committed before it, and afterwards the changes are
/// saved and all open forms show them. No handler needs to refresh anything.
class Form : public QWidget, public View {
public:
    Form(Desktop& desktop, const QString& name, const QString& caption);
    ~Form() override;

    /// Shows the form above all others and waits until it is closed.
    void showModal();
    /// The same, and the desktop keeps the closed form, hidden, until another form opens: the window system may hand
    /// the keyboard to it as a box over it goes, after it has closed, and from there the keyboard goes on to the window
    /// that the form gave it back to. Under Wine the keyboard would be lost with a window already destroyed.
    static void showModal(std::unique_ptr<Form> form);
    /// Shows the form beside the others and returns at once. An open form of the same name gives way to it.
    static void showModeless(std::unique_ptr<Form> form);
    void closeView() final;

    Desktop& desktop() const { return desktop_; }
    /// A modal form keeps the user's input from this one.
    bool isBlocked() const;
    bool staysAboveOpener() const { return staysAboveOpener_; }
    /// False when the box being edited refuses its text, and when the handler fails.
    bool run(const Handler& handler);

    /// A button without a handler is disabled.
    QPushButton* button(const QString& name, const QString& caption, const Handler& handler);
    /// Plain text. `paragraph` wraps, and `heading` is a bold paragraph.
    QLabel* label(const QString& text, const QString& name = {});
    QLabel* paragraph(const QString& text, const QString& name = {});
    QLabel* heading(const QString& text, const QString& name = {});
    TextBox* box(const QString& name, Binding binding);
    /// A box that has only its field's name.
    TextBox* box(Binding binding);
    /// Unbound boxes, `width` characters wide, whose text the handlers read or set.
    TextBox* freeBox(const QString& name, int width);
    TextBox* passwordBox(const QString& name);
    QCheckBox* checkBox(const QString& name, const QString& caption);

    /// With the form itself as `control`, the key works everywhere in it. Qt::Key_Return stands for both Enter keys.
    void onKey(QWidget* control, Qt::Key key, const Handler& handler);
    void onMousePress(QWidget* control, const Handler& handler);
    /// Moves of the cursor inside the form; a box or another program that comes between is none.
    void onEnter(QWidget* control, const Handler& handler);
    void onLeave(QWidget* control, const Handler& handler);
    /// Runs at every refresh, for whatever shows data without being bound to it.
    void onRefresh(const Handler& handler) { refreshers_.push_back(handler); }

    void refresh() final;
    bool isFinished() const final { return state_ == State::Closed && runningHandlers_ == 0; }

protected:
    /// For the constructor: the form is left only through its own buttons.
    void removeCloseBox();
    void closeOnEscape();
    void openMaximised() { setWindowState(Qt::WindowMaximized); }
    /// After each of the form's buttons the keyboard goes back to `control`, where the form's hint sends the user,
    /// so that Enter after a preview does not repeat it.
    void returnKeyboardTo(QWidget* control) { keyboardHome_ = control; }
    /// A window opened over this form stands above `part`, such as the rows of its buttons, where the screen has room,
    /// so that the mouse still reaches them.
    void keepInReach(QWidget* part) { keptInReach_ = part; }
    /// A small modeless window, such as a prompt for a code, stands above the window that it was opened from, past
    /// any other such window, and has no task-bar button: it would be lost beneath that window at a click. It offers
    /// neither to minimise nor to maximise.
    void stayAboveOpener();

    /// Just before the form shows: the cursor is put where the keys are to go, so that those typed as the form opens
    /// go there, not to where Qt would put it as the form takes the keyboard.
    virtual void placeCursor() {}
    /// The form is on the screen; `activated` follows.
    virtual void opened() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class State { New, Open, Closed };

    /// Without a place, centred on the screen; with one, the form's frame stands there.
    void open(std::optional<QPoint> place = std::nullopt);
    bool commitBoxes();
    void onEvent(QWidget* control, const std::function<bool(const QEvent&)>& matches, const Handler& handler);

    Desktop& desktop_;
    /// For a modal form, the window that it blocks and hands the keyboard back to.
    QPointer<QWidget> opener_;
    QPointer<QWidget> keyboardHome_;
    QPointer<QWidget> keptInReach_;
    State state_ = State::New;
    bool hasCloseBox_ = true;
    bool staysAboveOpener_ = false;
    int runningHandlers_ = 0;
    std::vector<Handler> refreshers_;
};

/// `openModal<EntryWindow>(session, form)`
template <class FormType, class... Arguments>
void openModal(Arguments&&... arguments) {
    Form::showModal(std::make_unique<FormType>(std::forward<Arguments>(arguments)...));
}

/// `openModeless<ErrorList>(session)`
template <class FormType, class... Arguments>
void openModeless(Arguments&&... arguments) {
    Form::showModeless(std::make_unique<FormType>(std::forward<Arguments>(arguments)...));
}

/// Null when no form of that name is open.
Form* findOpenForm(const Desktop& desktop, const QString& name);

}  // namespace ezu
