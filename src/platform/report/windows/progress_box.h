#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "platform/report/reports.h"

class QLabel;

namespace ezu {

/// Told of the progress box whenever it shows or its text changes: the test driver stands there for the user.
using ProgressWatch = std::function<void(QWidget& box, const QString& text)>;

/// The box shows a little after this, once the page that plays meanwhile has played: within half a second.
constexpr int progressBoxAfterMs = 400;

/// Over all windows while a print works: a click on «Отмена», Esc and the close button end the work, Enter and Space
/// do nothing.
class ProgressBox : public QDialog {
public:
    /// Its title says what the print does: «Подготовка просмотра: …» for a preview, else «Печать: …».
    explicit ProgressBox(bool isPreview);

    void tell(const QString& layout, const QString& pages);
    QString text() const;

private:
    QString title_;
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

/// A print on the screen. From its start the windows take no click and no key but those of its box, which shows once
/// the print has taken half a second and serves it whole: the filling in of its layouts, the making of its pages and
/// their playing, until the print ends or waits for the user. Esc cancels it from the click, before the box shows too.
class PrintProgress : public QObject, public Printing {
public:
    PrintProgress(const QString& layout, bool isPreview, const ProgressWatch& watch = {});
    ~PrintProgress() override;

    void working() override;
    void end() override;
    bool hasEnded() const { return ended_; }

    /// «Подготовка просмотра» or «Подготовка к печати», which the box says of the pages.
    const QString& preparing() const { return preparing_; }
    void tell(const QString& layout, const QString& pages) { shown_.tell(layout, pages); }
    /// Its «Отмена», Esc and close button reject it, and so does Esc in any window before it shows.
    ProgressBox& box() { return box_; }
    /// Watched by a play, which ends when it turns true.
    const bool& isCancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QString layout_;
    QString preparing_;
    ProgressWatch watch_;
    /// The window that the print came from, which has the keyboard again at its end.
    QPointer<QWidget> origin_;
    ProgressBox box_;
    ProgressShown shown_;
    QTimer showing_;
    bool cancelled_ = false;
    bool filling_ = false;
    bool ended_ = false;
};

}  // namespace ezu
