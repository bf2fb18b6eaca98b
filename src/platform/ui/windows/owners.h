#pragma once

#include <QWidget>

namespace ezu {

/// For a modal window before it shows: it belongs to `owner`, the window that it blocks, so that the window system
/// keeps it above that one, also when that one is brought forward (on X through WM_TRANSIENT_FOR, on Windows as its
/// owner). Without an owner it stays a window of its own, with its own task-bar button.
void belongTo(QWidget& window, const QWidget* owner);

/// For a modeless window before it shows, opened from `opener`: it belongs to the modal window that it was opened
/// over, else to the window at the foot of the opener's owners, the main one. A modal window lets through the input of
/// its own dependent windows only, so they show above it: beneath a form that may fill the screen, one could neither
/// be seen nor reached. On Windows the modeless windows so stand above the main one and freely among themselves, and
/// a modal window that one of them opens, belonging to it, stays above the main one too; each keeps its task-bar
/// button. An X window manager stacks a modeless window freely, and one opened over a modal window is raised again
/// whenever that window is clicked or comes to the front.
void dependOn(QWidget& window, const QWidget* opener);

/// The window on the screen that `window` belongs to and stays above, if any.
const QWidget* ownerOf(const QWidget& window);

/// After the modal window `gone` has gone: the windows opened over it that stay on the screen depend on the window that
/// it belonged to, `owner`, as if opened from there, and the last of them has the keyboard, in front; without any,
/// `owner` has it again, in front. So the keyboard never goes to a window hidden beneath what stays on the screen.
void handBackTo(QWidget* owner, const QWidget& gone);

}  // namespace ezu
