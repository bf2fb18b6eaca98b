#pragma once

#include <QLineEdit>

#include "platform/ui/binding.h"

namespace ezu {

class Form;

/// A one-line box. A bound one hands its text over when the cursor leaves it and before any handler of its form.
/// Text that its field cannot hold is refused: the old value returns, and the box stays red until it is typed in.
class TextBox : public QLineEdit {
public:
    TextBox(Form& form, Binding binding);

    FieldName field() const { return binding_.shape.name; }
    /// False when the typed text was refused.
    bool commit();

    /// Looks read-only, and the Tab key passes it by.
    TextBox* lock();
    /// A bound box that is held is locked for the time being.
    void hold(bool held);
    /// Takes whatever width the layout can spare; long boxes do so by themselves.
    TextBox* widen();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    bool isFull() const;
    void setLocked(bool locked);
    void setBackground(const QColor& colour);
    QSize sizeFor(int characters) const;

    Form& form_;
    Binding binding_;
    bool held_ = false;
};

}  // namespace ezu
