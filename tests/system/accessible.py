"""What the accessibility bus tells of the program's windows, for the scripts that drive them."""
import signal

import pyatspi

# A program that does not answer holds each question up to the bus's timeout: the script ends long before a wait gives
# up, and the wait asks again.
signal.alarm(60)

# Their rows may be thousands, each a question on the bus, and hold no button.
ROWS = {"table", "tree table", "list", "tree"}


def windows():
    """The program's windows: those of every program on the bus."""
    for program in pyatspi.Registry.getDesktop(0):
        for window in program or []:
            if window:
                yield window


def shown_controls(node):
    """The controls on the screen within node, but for those of lists and tables."""
    for child in node:
        if not child or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        if child.getRoleName() not in ROWS:
            yield from shown_controls(child)


def described(control):
    """Its role and name, as "push button «МЕНЮ»", which the scripts match."""
    return f"{control.getRoleName()} «{control.name or ''}»"


def focused_control(window):
    """The control that the keys go to: the innermost of those called focused, as a box of buttons is with its button.
    Qt calls the current tab of every tab bar focused, so a tab counts only when nothing else is."""
    found = [c for c in shown_controls(window) if c.getState().contains(pyatspi.STATE_FOCUSED)]
    others = [c for c in found if c.getRoleName() != "page tab"]
    return (others or found or [None])[-1]
