/*
 * Moves the warning label one pixel to the left every 20 ms while the strip is shown; hiding the
 * strip stops the timer.
 */
#include "structure/windows/warning_line.h"

namespace ezu::structure {

WarningLine::WarningLine(Form& form) : QWidget(&form), text_(bold(form.label(warningText, "lblWarning"))) {
    QPalette colours = text_->palette();
    colours.setColor(QPalette::WindowText, Qt::darkRed);
    text_->setPalette(colours);
    text_->setParent(this);
    text_->adjustSize();
    setFixedHeight(text_->height());
}

void WarningLine::showEvent(QShowEvent*) {
    constexpr int millisecondsPerPixel = 20;
    timer_.start(millisecondsPerPixel, this);
}

void WarningLine::timerEvent(QTimerEvent*) {
    const int left = text_->x() - 1;
    // A label 300 wide creeps down to -299; at -300 it would be out of sight and restarts at the
    // right edge.
    text_->move(left > -text_->width() ? left : width(), 0);
}

}  // namespace ezu::structure
