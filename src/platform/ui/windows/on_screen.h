#pragma once

#include <QWidget>

namespace ezu {

/// For every top-level window before it shows: no larger than the screen's available area (the task bar taken off),
/// frame included, and centred in it where the window system does not place it itself (an X window manager does).
/// Content that needs more room scrolls; a window whose controls cannot shrink so far keeps its left and top edges,
/// with the title and the first controls, on the screen.
void fitOnScreen(QWidget& window);

/// The window that a box or picker opened now belongs to, so that it stands above it: the modal window in front, else
/// the active one.
QWidget* waitingWindow();

}  // namespace ezu
