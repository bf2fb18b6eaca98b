/*
 * Builds the program's windows and takes their events through one path: a control's event reaches
 * `run`, which commits the edited boxes and then hands the handler to the desktop's action
 * wrapper. A form goes from New to Open to Closed, and handlers run only while it is Open. `open`
 * and `closeView` enter it in the desktop's list and take it out, and settle which window it
 * belongs to. `runningHandlers_` keeps a closed form from counting as finished while its own code
 * is still on the stack.
 */
#include "platform/ui/windows/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QWindow>
#include <algorithm>

#include "platform/ui/windows/escape_watch.h"
#include "platform/ui/windows/on_screen.h"
#include "platform/ui/windows/owners.h"

namespace ezu {
namespace {

// The control is the parent, so the watcher is destroyed with it and needs no other owner.
class EventWatcher : public QObject {
public:
    /// `watch` returns true for an event that the control is not to see.
    EventWatcher(QWidget* control, std::function<bool(const QEvent&)> watch)
        : QObject(control), watch_(std::move(watch)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return watch_(*event); }

private:
    std::function<bool(const QEvent&)> watch_;
};

int keyOf(const QKeyEvent& event) {
    return event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
}

// The type is tested before the cast, which is valid only for a focus event. A change of active
// window or a popup also moves the focus, but the user has not left the control.
bool isCursorMove(const QEvent& event, QEvent::Type type) {
    if (event.type() != type) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

template <class Control>
Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

/// The window that a new form opens from: the one that the user works in, else the one that opened last.
const QWidget* openerOf(const Desktop& desktop) {
    // A visible window may not be the one in use, so the list from front to back is only the
    // second choice.
    if (const QWidget* waiting = waitingWindow()) return waiting;
    for (auto view = desktop.views().rbegin(); view != desktop.views().rend(); ++view) {
        const auto* window = dynamic_cast<const QWidget*>(*view);
        if (window && window->isVisible()) return window;
    }
    return nullptr;
}

bool isSmallWindow(const QWidget& window) {
    const auto* form = dynamic_cast<const Form*>(&window);
    return form && form->staysAboveOpener();
}

}  // namespace

Form::Form(Desktop& desktop, const QString& name, const QString& caption) : desktop_(desktop) {
    setObjectName(name);
    setWindowTitle(caption);
}

Form::~Form() {
    // Closing comes first, while the controls and members that it may call on still exist.
    closeView();
    // Controls call back into the form as they go, so they must not outlive its members.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Form::showModal() {
    // Set before `open`, which chooses the window's owner by `isModal`.
    setWindowModality(Qt::ApplicationModal);
    // Closes the form also when the wait ends because the program is to end, or when an exception
    // passes through.
    const auto closer = qScopeGuard([this] { closeView(); });
    open();
    desktop_.ui().waitUntil([this] { return state_ == State::Closed || desktop_.endRequested(); });
}

void Form::showModal(std::unique_ptr<Form> form) {
    form->showModal();
    // Taken before the move, after which `form` is null.
    Desktop& desktop = form->desktop_;
    desktop.own(std::move(form));
}

void Form::showModeless(std::unique_ptr<Form> form) {
    // The form takes the place where the user has put the one that it replaces, as a panel opened again does.
    std::optional<QPoint> place;
    if (Form* earlier = findOpenForm(form->desktop_, form->objectName())) {
        if (earlier->isVisible() && !earlier->isMaximized() && !earlier->isFullScreen()) place = earlier->pos();
        earlier->closeView();
    }
    form->open(place);
    Desktop& desktop = form->desktop_;
    desktop.own(std::move(form));
}

void Form::open(std::optional<QPoint> place) {
    Dialogs& ui = desktop_.ui();
    // Commits pending changes and removes the progress window before this form reads its data and
    // appears.
    ui.readyForUser();
    refresh();
    // A form that was given a size explicitly keeps it; the others take their layout's size,
    // widened if the title needs more room.
    if (!testAttribute(Qt::WA_Resized)) {
        resize(std::max(sizeHint().width(), titleWidth(*this, windowTitle())), sizeHint().height());
    }
    const QWidget* opener = openerOf(desktop_);
    fitOnScreen(*this, opener);
    const auto* beneath = dynamic_cast<const Form*>(opener);
    if (beneath && beneath->keptInReach_ && beneath->keptInReach_->isVisible()) {
        standAbove(*this, beneath->keptInReach_->mapToGlobal(QPoint()).y());
    }
    // Comes after the fitting, so that the user's own place wins over the computed one.
    if (place) move(*place);
    if (isModal()) {
        opener_ = waitingWindow();
        belongTo(*this, opener_);
    } else if (staysAboveOpener_) {
        // Climbs past other small windows to the one that they stand above, so that two prompts
        // opened in turn both belong to the same main window.
        const QWidget* opener = waitingWindow();
        while (opener && isSmallWindow(*opener)) opener = ownerOf(*opener);
        belongTo(*this, opener);
    } else {
        dependOn(*this, waitingWindow());
    }
    // Before `show`, so that the first key typed already finds its control.
    placeCursor();
    show();
    activateWindow();
    // Only now does `run` accept handlers: focus events caused by showing the form start none.
    state_ = State::Open;
    desktop_.add(this);
    ui.formOpened(objectName());
    opened();
    activated();
    // `opened` and `activated` may have changed data, so it is saved and shown once more before
    // the user gets the form.
    ui.readyForUser();
}

void Form::closeView() {
    if (state_ != State::Open) return;
    // Set before anything else, so that a nested call, or the destructor later, returns at the
    // test above instead of closing twice.
    state_ = State::Closed;
    hide();
    if (isModal()) handBackTo(opener_, *this);
    desktop_.ui().formClosed(objectName());
    // Comes last, because it may activate the view beneath and so run further code, by which time
    // this form is hidden and reported closed.
    desktop_.remove(this);
}

bool Form::isBlocked() const {
    const QWidget* modal = windowKeepingInput();
    // A window that descends from the modal one, such as one opened over it, still takes input.
    return modal && modal != this && !modal->windowHandle()->isAncestorOf(windowHandle());
}

bool Form::run(const Handler& handler) {
    if (state_ != State::Open) return false;
    // A handler may close its own form. The count keeps `isFinished` false until the handler has
    // returned, so that the desktop does not delete the form under it.
    ++runningHandlers_;
    const auto leave = qScopeGuard([this] { --runningHandlers_; });
    const EscapeWatch escapes;
    // A box that refuses its text stops here, and the handler is not started.
    return commitBoxes() && desktop_.run(handler);
}

bool Form::commitBoxes() {
    // Stops at the first box that refuses. Boxes that the user has not edited are skipped.
    return std::ranges::all_of(findChildren<QLineEdit*>(), [](QLineEdit* edit) {
        auto* box = edit->isModified() ? dynamic_cast<TextBox*>(edit) : nullptr;
        return !box || box->commit();
    });
}

void Form::refresh() {
    for (const Handler& refresher : refreshers_) refresher();
}

QPushButton* Form::button(const QString& name, const QString& caption, const Handler& handler) {
    auto* button = named(new QPushButton(caption, this), name);
    button->setEnabled(static_cast<bool>(handler));
    // The cursor leaves a box only after the box has taken its text, so that a refused figure stops the button.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [=, this] {
        // Commits before moving the focus, since the move can itself start an `onLeave` handler,
        // which should see the new value. `run` commits again for whatever that handler has
        // edited.
        if (!commitBoxes()) return;
        button->setFocus(Qt::MouseFocusReason);
        run(handler);
        // The handler may have closed the form, and then the keyboard belongs to another window.
        if (keyboardHome_ && state_ == State::Open) keyboardHome_->setFocus(Qt::OtherFocusReason);
    });
    return button;
}

QLabel* Form::label(const QString& text, const QString& name) {
    auto* label = named(new QLabel(text, this), name);
    // Otherwise Qt guesses the format, and data that resembles HTML would be shown as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* Form::paragraph(const QString& text, const QString& name) {
    QLabel* paragraph = label(text, name);
    paragraph->setWordWrap(true);
    return paragraph;
}

QLabel* Form::heading(const QString& text, const QString& name) {
    return bold(paragraph(text, name));
}

TextBox* Form::box(const QString& name, Binding binding) {
    return named(new TextBox(*this, std::move(binding)), name);
}

TextBox* Form::box(Binding binding) {
    // The name is read before the binding is moved from.
    const QString name = binding.shape.name.text();
    return box(name, std::move(binding));
}

TextBox* Form::freeBox(const QString& name, int width) {
    // With neither `read` nor `write`, the text stays between the box and the handlers.
    return box(name, {{{}, FieldType::Text, width}});
}

TextBox* Form::passwordBox(const QString& name) {
    constexpr int width = 14;
    TextBox* box = freeBox(name, width);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    return box;
}

QCheckBox* Form::checkBox(const QString& name, const QString& caption) {
    return named(new QCheckBox(caption, this), name);
}

void Form::onKey(QWidget* control, Qt::Key key, const Handler& handler) {
    const auto matches = [key](const QEvent& event) {
        return event.type() == QEvent::KeyPress && keyOf(static_cast<const QKeyEvent&>(event)) == key;
    };
    onEvent(control, matches, handler);
}

void Form::onMousePress(QWidget* control, const Handler& handler) {
    onEvent(
        control, [](const QEvent& event) { return event.type() == QEvent::MouseButtonPress; }, handler);
}

void Form::onEnter(QWidget* control, const Handler& handler) {
    onEvent(
        control, [](const QEvent& event) { return isCursorMove(event, QEvent::FocusIn); }, handler);
}

void Form::onLeave(QWidget* control, const Handler& handler) {
    onEvent(
        control, [](const QEvent& event) { return isCursorMove(event, QEvent::FocusOut); }, handler);
}

// The handler runs before the control sees the event. Focus and mouse events then go on to the
// control, while a matching key is swallowed even if the handler failed, except in a line edit.
void Form::onEvent(QWidget* control, const std::function<bool(const QEvent&)>& matches, const Handler& handler) {
    new EventWatcher(control, [=, this](const QEvent& event) {
        if (!matches(event)) return false;
        run(handler);
        // Enter in a box still moves the cursor on; any other key has done its work.
        return event.type() == QEvent::KeyPress && !qobject_cast<QLineEdit*>(control);
    });
}

void Form::removeCloseBox() {
    // Also makes `closeEvent` refuse requests that come without the button, such as a system
    // shortcut.
    hasCloseBox_ = false;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
}

void Form::stayAboveOpener() {
    staysAboveOpener_ = true;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    // Respects an earlier `removeCloseBox`. Called the other way round, that method would bring
    // back the minimise and maximise buttons.
    if (hasCloseBox_) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void Form::closeOnEscape() {
    // Goes through `run`, so a box that refuses its text keeps the form open.
    onKey(this, Qt::Key_Escape, [this] { closeView(); });
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (isBlocked()) {
            // The window system raises a window that is clicked, but the modal one in front stays above it.
            QWidget* modal = windowKeepingInput();
            modal->raise();
            modal->activateWindow();
        } else if (runningHandlers_ == 0) {
            desktop_.bringToFront(this);
        }
    }
    return QWidget::event(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (keyOf(*event) != Qt::Key_Return) return QWidget::keyPressEvent(event);
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
        button->click();
    } else if (state_ == State::Open) {
        // Enter moves to the next control, as Tab does, unless a button has the focus.
        focusNextChild();
    }
}

void Form::closeEvent(QCloseEvent* event) {
    // Qt must not hide the window by itself: `closeView` does that, after the edited boxes are
    // committed, and also updates the desktop's list.
    event->ignore();
    if (hasCloseBox_) run([this] { closeView(); });
}

Form* findOpenForm(const Desktop& desktop, const QString& name) {
    // From the front: a module may open a modal form over another of the same name.
    for (auto view = desktop.views().rbegin(); view != desktop.views().rend(); ++view) {
        // The cast gives null for a view that is not a form, and such a view is passed over.
        auto* form = dynamic_cast<Form*>(*view);
        if (form && form->objectName().compare(name, Qt::CaseInsensitive) == 0) return form;
    }
    return nullptr;
}

}  // namespace ezu
