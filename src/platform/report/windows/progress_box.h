#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace ezu {

/// Told of the progress box whenever it shows or its text changes: the test driver stands there for the user.
using ProgressWatch = std::function<void(QWidget& box, const QString& text)>;

/// The box shows a little after this, once the page that plays meanwhile has played: within half a second.
constexpr int progressBoxAfterMs = 400;

/// Over all windows while a print works; «Отмена», Esc and the close button end the work.
class ProgressBox : public QDialog {
public:
    ProgressBox();

    void tell(const QString& layout, const QString& pages);
    QString text() const;

private:
    QLabel* report_;
    QLabel* pages_;
};

/// Shows the box once the work has taken half a second, and tells the watch each new text of it that is shown.
class ProgressShown {
public:
    ProgressShown(ProgressBox& box, const ProgressWatch& watch) : box_(box), watch_(watch) {}

    void tell(const QString& layout, const QString& pages);
    void show();

private:
    void report();

    ProgressBox& box_;
    const ProgressWatch& watch_;
    QString told_;
};

}  // namespace ezu
