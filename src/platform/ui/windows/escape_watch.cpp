#include "platform/ui/windows/escape_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

#include "platform/ui/windows/on_screen.h"

namespace ezu {
namespace {

EscapeWatch* innermost = nullptr;

}  // namespace

EscapeWatch::EscapeWatch() : outer_(std::exchange(innermost, this)), modal_(windowKeepingInput()) {
    qApp->installEventFilter(this);
}

EscapeWatch::~EscapeWatch() {
    qApp->removeEventFilter(this);
    innermost = outer_;
}

bool EscapeWatch::takeEscape() {
    return innermost && std::exchange(innermost->escaped_, false);
}

bool EscapeWatch::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // A question or form that the action then shows is what the user answers: an Esc before it cancels no later print.
    if (type == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow() &&
        static_cast<QWidget*>(receiver)->isModal()) {
        escaped_ = false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    // A box, picker or form that the action opened stands in front: the key is its own.
    if (this != innermost || windowKeepingInput() != modal_ || QApplication::activePopupWidget()) {
        return false;
    }
    if (type == QEvent::KeyPress) escaped_ = true;
    return true;
}

}  // namespace ezu
