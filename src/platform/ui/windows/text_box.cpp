/*
 * Ties a line edit to a value through the reader and the writer of its binding. Qt's modified flag
 * drives it: typing sets it, a refresh passes over a box that has it, and commit clears it, then
 * either writes the converted text or puts the old value back on red. Keys and loss of focus lead
 * to commit, which reports whether the cursor may move on.
 */
#include "platform/ui/windows/text_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>

#include "platform/ui/windows/form.h"

namespace ezu {
namespace {

constexpr int longBox = 20;
constexpr int widestHint = 45;
const QColor refusedColour(255, 200, 200);

}  // namespace

TextBox::TextBox(Form& form, Binding binding) : QLineEdit(&form), form_(form), binding_(std::move(binding)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (binding_.shape.width > longBox) widen();
    if (binding_.shape.type == FieldType::Number) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without a reader there is nothing to show, so such a box gets no refresh; showValue calls
    // the reader untested.
    if (!binding_.read) return;

    if (!binding_.write) lock();
    if (binding_.write && binding_.shape.type == FieldType::Text) setMaxLength(binding_.shape.width);
    // Qt sends textEdited for typing but not for setText, so a refused box stays red until the
    // user edits it.
    connect(this, &QLineEdit::textEdited, this, [this] { setLocked(false); });
    form.onRefresh([this] {
        if (!isModified()) showValue();
    });
}

bool TextBox::commit() {
    if (!isModified() || !binding_.write) return true;
    // Cleared before the write, so that a nested commit returns at once and a refresh may replace
    // the text.
    setModified(false);
    if (const auto value = typedValue(text(), binding_.shape)) {
        return form_.desktop().run([&] { binding_.write(*value); });
    }
    // Composed before showValue, which replaces the refused text that the message quotes.
    const QString refusal = QString("«%1» не принято. %2").arg(text(), inputHint(binding_.shape));
    showValue();
    selectAll();
    setBackground(refusedColour);
    QApplication::beep();
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), refusal.toHtmlEscaped(), this);
    return false;
}

TextBox* TextBox::lock() {
    // Without a writer commit does nothing, and showValue cannot unlock the box again.
    binding_.write = {};
    setLocked(true);
    return this;
}

void TextBox::hold(bool held) {
    held_ = held;
    showValue();
}

TextBox* TextBox::widen() {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return this;
}

void TextBox::showValue() {
    const auto value = binding_.read();
    const QString shown = value ? shownText(*value, binding_.shape, form_.desktop().yearDigits()) : QString();
    // Setting an equal text would needlessly move the cursor and drop the selection.
    if (shown != text()) {
        setText(shown);
        setCursorPosition(0);
    }
    const bool locked = held_ || !value;
    // Calling setLocked without a change would repaint the background and wipe out the red of a
    // refusal.
    if (binding_.write && isReadOnly() != locked) setLocked(locked);
}

void TextBox::setLocked(bool locked) {
    setReadOnly(locked);
    setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    setBackground(QApplication::palette().color(locked ? QPalette::Window : QPalette::Base));
}

void TextBox::setBackground(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!commit()) return;
            break;
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (commit()) focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        default: break;
    }
    // Taken before the key acts: with a limit of 5, the character that moves the cursor from 4 to
    // 5 moves on, a further one does not.
    const bool wasFull = isFull();
    QLineEdit::keyPressEvent(event);
    // Typing a text's last position moves on. A number never does: its surplus digits would land in the next box.
    const bool isCharacter = !event->text().isEmpty() && event->text().front().isPrint();
    if (isCharacter && !wasFull && isFull() && commit()) focusNextChild();
}

bool TextBox::isFull() const {
    return isModified() && !hasSelectedText() && cursorPosition() == maxLength();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A figure that is half typed waits while the user looks something up in another program.
    const bool staysInBox = event->reason() == Qt::PopupFocusReason ||
                            (event->reason() == Qt::ActiveWindowFocusReason && !QApplication::activeWindow());
    if (!staysInBox && form_.isVisible()) commit();
}

QSize TextBox::sizeHint() const {
    constexpr int dateWidth = 10;
    return sizeFor(binding_.shape.type == FieldType::Date ? dateWidth : std::min(binding_.shape.width, widestHint));
}

QSize TextBox::minimumSizeHint() const {
    // A box 45 characters wide may shrink to 20, plus the margins.
    return sizeHint().boundedTo(sizeFor(longBox));
}

QSize TextBox::sizeFor(int characters) const {
    constexpr int margins = 2;
    return {fontMetrics().horizontalAdvance('0') * (characters + margins), QLineEdit::sizeHint().height()};
}

}  // namespace ezu
