#pragma once

#include <QJsonArray>
#include <QWidget>

#include "platform/ui/windows/form.h"

// Finding a form's controls, working them as a user would, and telling what they show.
namespace ezu::drive {

/// A command, form or control that does not exist.
struct Unknown {
    QString what;
};

/// Input that nothing on the screen can take. The run goes on without it, as it would after a stray click.
struct Ignored {
    QString why;
};

/// The control of that object name or field, brought into view. A grid also answers to its columns' fields.
QWidget* reach(Form& form, const QString& name);

/// A grid that was reached by its own `name` takes the text in its editable column.
void type(QWidget* control, const QString& name, const QString& text);
void click(QWidget* control);
bool isKey(const QString& name);
void pressKey(QWidget* control, const QString& key);
/// A grid that was reached by its own `name`, not by a column's, is clicked in its first column.
void chooseRow(QWidget* control, const QString& name, int number);
void choosePage(Form& form, int number);

QJsonArray describeControls(const Form& form);

}  // namespace ezu::drive
