#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <algorithm>

namespace ezu {

/// Radio buttons `Option1`, `Option2`, … of which one is chosen. They fill their columns from the top.
class OptionGroup : public QGroupBox {
public:
    OptionGroup(const QString& name, const QString& title, const QStringList& captions, int columns = 1);

    /// From 1; 0 when none is chosen.
    int value() const { return std::max(options_.checkedId(), 0); }
    /// A number that no option has chooses nothing.
    void setValue(int number);

private:
    QButtonGroup options_;
};

}  // namespace ezu
