#include "platform/ui/windows/on_screen.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace ezu {
namespace {

/// The frame that the window system draws round a window is known once one is on the screen; before the first, an
/// allowance for a title bar and thin borders.
QMargins frameOf(const QWidget& window) {
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown == &window || !shown->isVisible() || !shown->windowHandle()) continue;
        if (shown->windowFlags().testFlag(Qt::FramelessWindowHint) || shown->windowType() == Qt::ToolTip) continue;
        const QMargins frame = shown->windowHandle()->frameMargins();
        if (!frame.isNull()) return frame;
    }
    const int line = window.fontMetrics().height();
    return {line / 2, line * 2, line / 2, line / 2};
}

}  // namespace

void fitOnScreen(QWidget& window) {
    if (window.isMaximized()) return;
    // The layout sets the smallest size only as it is activated.
    if (window.layout()) window.layout()->activate();
    QMargins frame = frameOf(window);
    // At a scale such as 150 % the frame's edges fall between the program's pixels and are rounded either way.
    if (window.devicePixelRatioF() != std::floor(window.devicePixelRatioF())) frame += QMargins(1, 1, 1, 1);
    const QRect room = window.screen()->availableGeometry().marginsRemoved(frame);
    window.resize(window.size().boundedTo(room.size()));
    // An X window manager places a window that fits within the work area itself; one that the program moved before
    // its first showing may stay unpainted there until it is moved again.
    if (QGuiApplication::platformName() == "xcb") return;
    QRect placed({}, window.size());
    placed.moveCenter(room.center());
    placed.moveTopLeft({std::max(placed.left(), room.left()), std::max(placed.top(), room.top())});
    // A window's position is that of its frame.
    window.move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

QWidget* waitingWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace ezu
