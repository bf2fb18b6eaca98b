#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ezu {

/// From the click that starts an action to its end. The windows may hear an Esc before the action shows anything that
/// takes it, as a print's box does from its start: such an Esc, to a window that stood in front when the action
/// began, is kept here for that print, which it cancels, and never reaches the window. An Esc to a box or form that
/// the action opened is theirs, and one kept before it is forgotten as it shows: the user answers it.
class EscapeWatch : public QObject {
public:
    EscapeWatch();
    ~EscapeWatch() override;
    EscapeWatch(const EscapeWatch&) = delete;
    EscapeWatch& operator=(const EscapeWatch&) = delete;

    /// True once for each Esc kept by the innermost action that runs, which the caller takes as its cancel.
    static bool takeEscape();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    EscapeWatch* outer_;
    /// The window in front that kept the input from the others when the action began, if any.
    QPointer<QWidget> modal_;
    bool escaped_ = false;
};

}  // namespace ezu
