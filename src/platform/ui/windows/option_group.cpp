/*
 * Lays out a titled box of radio buttons and numbers them from 1 in caption order, so that a
 * choice is set and read by that number.
 */
#include "platform/ui/windows/option_group.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ezu {

OptionGroup::OptionGroup(const QString& name, const QString& title, const QStringList& captions, int columns)
    : QGroupBox(title) {
    setObjectName(name);
    auto* layout = new QGridLayout(this);
    const int count = static_cast<int>(captions.size());
    // Rounded up: 7 captions in 3 columns give 3 rows, filled 0–2, 3–5 and 6. `columns` must not
    // be 0.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto* option = new QRadioButton(captions[i]);
        option->setObjectName(QString("%1.Option%2").arg(name).arg(i + 1));
        options_.addButton(option, i + 1);
        layout->addWidget(option, i % rows, i / rows);
    }
    // The empty row beneath takes the spare height, so the options stay together at the top.
    layout->setRowStretch(rows, 1);
}

void OptionGroup::setValue(int number) {
    // An unknown number leaves the earlier choice standing.
    if (QAbstractButton* option = options_.button(number)) option->setChecked(true);
}

}  // namespace ezu
