#include "platform/ui/windows/owners.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ezu {
namespace {

/// Raises a window whenever the modal window that it depends on is clicked or comes to the front. An X window manager
/// raises a modal window together with the window that it blocks and puts that one's other dependents beneath it, a
/// list opened from it among them, which would then be lost behind a form that fills the screen.
class KeptAbove : public QObject {
public:
    KeptAbove(QWidget& window, QWindow& owner) : QObject(&window), window_(window) { owner.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        // The manager raises a clicked window before it passes the click on.
        const bool raised = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress;
        if (raised && window_.isVisible()) window_.raise();
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void belongTo(QWidget& window, const QWidget* owner) {
    if (!owner || owner == &window || !owner->windowHandle()) return;
    // An X window manager reads WM_TRANSIENT_FOR, which Qt writes for a dialog only. The dialog keeps the buttons of
    // an ordinary window: a form may open maximised.
    if (window.windowType() == Qt::Window) {
        Qt::WindowFlags flags = window.windowFlags();
        if (!flags.testFlag(Qt::CustomizeWindowHint)) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        }
        const Qt::WindowStates states = window.windowState();
        window.setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
        window.setWindowState(states);
    }
    window.winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
}

const QWidget* ownerOf(const QWidget& window) {
    const QWindow* owner = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (owner && shown->windowHandle() == owner && shown->isVisible()) return shown;
    }
    return nullptr;
}

void dependOn(QWidget& window, const QWidget* opener) {
    const QWidget* owner = opener;
    while (owner && !owner->isModal()) {
        const QWidget* next = ownerOf(*owner);
        if (!next) break;
        owner = next;
    }
    if (!owner || owner == &window || !owner->windowHandle()) return;
    window.winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
    if (owner->isModal() && QGuiApplication::platformName() == "xcb") new KeptAbove(window, *owner->windowHandle());
#ifdef Q_OS_WIN
    // Windows gives an owned window no task-bar button unless it asks for one; a list or view keeps its own.
    if (QGuiApplication::platformName() == "windows") {
        const auto handle = reinterpret_cast<HWND>(window.winId());
        SetWindowLongPtrW(handle, GWL_EXSTYLE, GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
        // Qt tells Windows the owner as the window shows; one on the screen already gets its new owner here.
        if (window.isVisible()) SetWindowLongPtrW(handle, GWLP_HWNDPARENT, LONG_PTR(owner->winId()));
    }
#endif
}

void handBackTo(QWidget* owner, const QWidget& gone) {
    if (!owner) return;
    // A list opened from the form, such as its errors, would otherwise stay above the owner and hide it, the keyboard
    // going to the window that the user cannot see.
    QWidget* front = owner;
    for (QWidget* shown : gone.windowHandle() ? QApplication::topLevelWidgets() : QWidgetList()) {
        const QWindow* handle = shown->windowHandle();
        if (shown == &gone || !shown->isVisible() || !handle || handle->transientParent() != gone.windowHandle()) {
            continue;
        }
        dependOn(*shown, owner);
        front = shown;
    }
    // Once the window system has taken the modal window away: until then it would hand the keyboard on by itself.
    QTimer::singleShot(0, front, [front] {
        if (!front->isVisible()) return;
        front->raise();
        front->activateWindow();
    });
}

}  // namespace ezu
