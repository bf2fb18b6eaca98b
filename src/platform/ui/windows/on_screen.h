#pragma once

#include <QWidget>

namespace ezu {

/// For every top-level window before it shows: on the screen of `opener`, the window that opens it (without one, the
/// window's own), no larger than that screen's work area (the task bar taken off), frame included, and centred in it; a
/// maximised window fills it and goes back there when restored. Content that needs more room scrolls. Once shown, the
/// window is fitted again when the work area changes, or when it comes to a screen that it does not fit.
void fitOnScreen(QWidget& window, const QWidget* opener);

/// For a window that opens over another, after `fitOnScreen`: its frame ends above `top`, where on the screen a part of
/// the other window begins that the user must still reach, such as its rows of buttons. It stands as near its place as
/// that allows, shortened if it must be; where the work area above has no room for its content, it stays as it is.
void standAbove(QWidget& window, int top);

/// For a box, picker or preview before it shows: its frame stands in the middle of the window that it belongs to, else
/// of its screen's work area, and within that area. Qt centres a dialog by its content, which leaves it a title bar's
/// height above the middle. A picker that the system draws in the dialog's place, as on Windows, stands so too.
void centreOnOwner(QWidget& dialog);

/// Whether `dialog` was opened from `window`, directly or from a window that it opened: Qt's `isAncestorOf` stops at
/// the first window.
bool opensFrom(const QWidget& dialog, const QWidget& window);

/// While `window` is open, the dialogs that Qt opens from it by itself, such as the print prompt's picker of its file,
/// stand as `centreOnOwner` puts them.
void centreWhatItOpens(QWidget& window);

/// The window that a box or picker opened now belongs to, so that it stands above it: the window in front that keeps
/// the input from the others, else the active one, else the one of them found last that is still on the screen.
QWidget* waitingWindow();

/// While `window` shows, it keeps the input from the other windows as a modal one does, which it is not: its own
/// filter of the input does that, and Qt drops a key to a window that a modal one blocks before any filter sees it.
void keepInputFromOthers(QWidget& window);

/// The modal window in front, else a window on the screen that keeps the input from the others; none if neither.
QWidget* windowKeepingInput();

}  // namespace ezu
