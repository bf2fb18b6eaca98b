#include "platform/report/windows/progress_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "platform/ui/windows/escape_watch.h"
#include "platform/ui/windows/layouts.h"
#include "platform/ui/windows/on_screen.h"

namespace ezu {

ProgressBox::ProgressBox(bool isPreview)
    : QDialog(waitingWindow()),
      title_(isPreview ? "Подготовка просмотра: " : "Печать: "),
      report_(new QLabel),
      pages_(new QLabel) {
    setObjectName("printProgress");
    // Only the close button, which cancels, where the window system draws what it is asked: a minimised box would hide
    // the windows that it belongs to with it, which take no input meanwhile (see the print's filter).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Not modal: the print's filter keeps the input from the other windows, and so an Esc to the window behind, where
    // the window system still sends the keys as the box comes, cancels too.
    keepInputFromOthers(*this);
    auto* cancel = new QPushButton("Отмена");
    cancel->setObjectName("cancel");
    // A second press of the key that started the print, or that key held down, comes to the box: Enter and Space do
    // nothing here, and only a click, Esc and the close button cancel.
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    report_->setTextFormat(Qt::PlainText);
    pages_->setTextFormat(Qt::PlainText);
    report_->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 50);
    setLayout(column({bold(report_), pages_, row({stretch, cancel, stretch})}));
    // As large as its texts and no other: a window manager offers no maximise for a window of a fixed size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressBox::tell(const QString& layout, const QString& pages) {
    setWindowTitle(title_ + layout);
    report_->setText("Отчет по макету " + layout);
    pages_->setText(pages);
}

QString ProgressBox::text() const {
    return report_->text() + '\n' + pages_->text();
}

void ProgressShown::tell(const QString& layout, const QString& pages) {
    box_.tell(layout, pages);
    report();
}

void ProgressShown::show() {
    // As large as its texts, not as a window that has never been shown.
    box_.adjustSize();
    fitOnScreen(box_, waitingWindow());
    box_.show();
    report();
}

void ProgressShown::report() {
    if (!box_.isVisible() || !watch_ || box_.text() == told_) return;
    told_ = box_.text();
    watch_(box_, told_);
}

PrintProgress::PrintProgress(const QString& layout, bool isPreview, const ProgressWatch& watch)
    : layout_(layout),
      preparing_(isPreview ? "Подготовка просмотра" : "Подготовка к печати"),
      watch_(watch),
      origin_(waitingWindow()),
      box_(isPreview),
      shown_(box_, watch_) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
    connect(&box_, &QDialog::rejected, this, [this] {
        cancelled_ = true;
        showing_.stop();
    });
    // An Esc since the click, which the windows heard before this print began.
    if (EscapeWatch::takeEscape()) box_.reject();
    shown_.tell(layout, preparing_);
    showing_.setSingleShot(true);
    showing_.setTimerType(Qt::PreciseTimer);
    connect(&showing_, &QTimer::timeout, this, [this] { shown_.show(); });
    showing_.start(progressBoxAfterMs);
}

PrintProgress::~PrintProgress() {
    end();
    // Without a window manager nothing gives the keyboard back once the box, prompt or preview that had it has gone.
    const QWidget* front = windowKeepingInput();
    if (origin_ && origin_->isVisible() && !origin_->isMinimized() && (!front || front == origin_)) {
        origin_->activateWindow();
    }
}

void PrintProgress::working() {
    if (ended_) return;
    if (!std::exchange(filling_, true)) tell(layout_, preparing_ + ": заполнение макета");
    // The box shows when it is due, and the windows under it stay painted.
    QCoreApplication::processEvents();
}

void PrintProgress::end() {
    if (std::exchange(ended_, true)) return;
    showing_.stop();
    box_.hide();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool PrintProgress::eventFilter(QObject* receiver, QEvent* event) {
    // What the user does: a click, a key, a window brought forward or closed from the window system.
    const QEvent::Type type = event->type();
    // The window manager minimised a window of the program, the box or one that it stands over, and with it the other:
    // it comes back at once, as nothing may hide the print that holds the windows.
    if (type == QEvent::WindowStateChange && receiver->isWidgetType()) {
        auto* window = static_cast<QWidget*>(receiver);
        if (window->isWindow() && window->isMinimized() && window->isVisible()) {
            QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(window)] {
                if (!window || ended_) return;
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                // Windows hides the box with the window that it belongs to, and shows it again only when the user
                // restores that window.
                if (window != &box_ && box_.isVisible()) {
                    box_.hide();
                    box_.show();
                }
            });
        }
        return false;
    }
    const bool isUsers = event->isInputEvent() || type == QEvent::Shortcut || type == QEvent::WindowActivate ||
                         (type == QEvent::Close && event->spontaneous());
    if (!isUsers) return false;
    // Esc cancels from the click on, also before the box shows, whichever window has the keyboard then.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        box_.reject();
        return true;
    }
    if (receiver == box_.windowHandle()) return false;
    const auto* widget = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    if (widget && (widget == &box_ || box_.isAncestorOf(widget))) return false;
    // A click on a window behind brings the box forward with the keyboard, as a modal box would be.
    if (type == QEvent::WindowActivate && widget && widget->isWindow() && box_.isVisible()) {
        box_.raise();
        box_.activateWindow();
    }
    return true;
}

}  // namespace ezu
