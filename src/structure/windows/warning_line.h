#pragma once

#include <QBasicTimer>

#include "platform/ui/windows/form.h"

namespace ezu::structure {

inline const QString warningText = "ВНИМАТЕЛЬНО СЛЕДИТЕ ЗА СООБЩЕНИЯМИ ПК, НЕ ТОРОПИТЕСЬ !";

/// A strip across the window through which the warning creeps from right to left, again and again.
class WarningLine : public QWidget {
public:
    explicit WarningLine(Form& form);

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void timerEvent(QTimerEvent*) override;

private:
    QLabel* text_;
    QBasicTimer timer_;
};

}  // namespace ezu::structure
