#include "platform/ui/windows/owners.h"

#include <QWindow>

namespace ezu {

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

void dependOn(QWidget& window, const QWidget* modal) {
    if (!modal || modal == &window || !modal->windowHandle()) return;
    window.winId();
    window.windowHandle()->setTransientParent(modal->windowHandle());
}

void handBackTo(QWidget* owner) {
    if (!owner || !owner->isVisible()) return;
    owner->raise();
    owner->activateWindow();
}

}  // namespace ezu
