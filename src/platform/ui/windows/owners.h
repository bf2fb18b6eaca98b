#pragma once

#include <QWidget>

namespace ezu {

/// For a modal window before it shows: it belongs to `owner`, the window that it blocks, so that the window system
/// keeps it above that one, also when that one is brought forward (on X through WM_TRANSIENT_FOR, on Windows as its
/// owner). Without an owner it stays a window of its own, with its own task-bar button.
void belongTo(QWidget& window, const QWidget* owner);

/// For a window opened while a modal one is in front: the modal window lets through the input of its own dependent
/// windows only, so they show above it; beneath a form that may fill the screen, one could neither be seen nor reached.
void dependOn(QWidget& window, const QWidget* modal);

/// After a modal window has gone: the window that it belonged to has the keyboard again, in front.
void handBackTo(QWidget* owner);

}  // namespace ezu
