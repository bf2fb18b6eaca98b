#include "platform/ui/windows/on_screen.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ezu {
namespace {

bool fillsTheScreen(const QWidget& window) {
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

/// The frame of a window that is on the screen, not maximised: a maximised window has a frame of its own, often
/// without borders.
QMargins frameOfShown(const QWidget& window) {
    if (!window.isVisible() || !window.windowHandle() || fillsTheScreen(window)) return {};
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint) || window.windowType() == Qt::ToolTip) return {};
    return window.windowHandle()->frameMargins();
}

/// The frame that the window system drew round the last window it framed, such as the sign-in's.
QMargins lastFrame;

/// The frame that the window system will draw round a window is known once one has been on the screen; before the
/// first, an allowance for a title bar and thin borders.
QMargins frameOf(const QWidget& window) {
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        const QMargins frame = shown == &window ? QMargins() : frameOfShown(*shown);
        if (!frame.isNull()) return frame;
    }
    if (!lastFrame.isNull()) return lastFrame;
    const int line = window.fontMetrics().height();
    return {line / 2, line * 2, line / 2, line / 2};
}

bool scaledByAFraction(const QWidget& window) {
    return window.devicePixelRatioF() != std::floor(window.devicePixelRatioF());
}

/// Where the window's content may lie on its screen: the work area less the frame.
QRect roomFor(const QWidget& window, const QScreen& screen, QMargins frame) {
    // At a scale such as 150 % the frame's edges fall between the program's pixels and are rounded either way.
    if (scaledByAFraction(window)) frame += QMargins(1, 1, 1, 1);
    return screen.availableGeometry().marginsRemoved(frame);
}

/// How wide the window must be for its content not to scroll sideways.
int widthUnscrolled(const QWidget& window) {
    int width = window.minimumSizeHint().width();
    for (const QScrollArea* whole : window.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        if (whole->widget()) width = std::max(width, whole->widget()->minimumSizeHint().width());
    }
    return width;
}

/// A window narrower than its content scrolls sideways, and the scroll bar takes room from its height: so much more it
/// gets where the screen has it, or a vertical bar would come only because of the horizontal one.
QSize boundedSize(const QWidget& window, QSize wanted, const QRect& room) {
    // At a scale such as 150 % the window's edges, too, are rounded either way, and a window one pixel short of its
    // content would scroll for that pixel.
    if (scaledByAFraction(window)) wanted += QSize(1, 1);
    if (widthUnscrolled(window) > room.width()) {
        wanted.rheight() += window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return wanted.boundedTo(room.size());
}

/// A window's position is that of its frame.
void moveFrameTo(QWidget& window, QPoint topLeft, const QMargins& frame) {
    window.move(topLeft - QPoint(frame.left(), frame.top()));
}

/// The nearest place for `placed` within `room`, its left and top edges first where it is larger.
QRect within(QRect placed, const QRect& room) {
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveTopLeft({std::max(placed.left(), room.left()), std::max(placed.top(), room.top())});
    return placed;
}

/// Fits a window that is on the screen again when the screen's work area changes, or when it comes to another screen
/// that it does not fit. The window system fits a maximised one itself.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        // The window system frames a window as it maps it, and moves it in so doing.
        if (event->type() == QEvent::Move && !frameOfShown(window_).isNull()) lastFrame = frameOfShown(window_);
        if (event->type() == QEvent::Show && !watching_ && window_.windowHandle()) {
            watching_ = true;
            connect(window_.windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
                watchWorkArea(screen);
                refit(false);
            });
            watchWorkArea(window_.screen());
        }
        return false;
    }

private:
    void watchWorkArea(QScreen* screen) {
        disconnect(workArea_);
        if (screen) workArea_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(true); });
    }

    /// A window that the user has put partly beside the work area stays there, unless it no longer fits it.
    void refit(bool workAreaChanged) {
        if (!window_.isVisible() || fillsTheScreen(window_) || window_.isMinimized() || !window_.screen()) return;
        const QMargins frame = window_.windowHandle()->frameMargins();
        const QRect room = roomFor(window_, *window_.screen(), frame);
        const QRect now = window_.geometry();
        if (room.contains(now) || (!workAreaChanged && room.width() >= now.width() && room.height() >= now.height())) {
            return;
        }
        const QRect fitted = within({now.topLeft(), now.size().boundedTo(room.size())}, room);
        window_.resize(fitted.size());
        moveFrameTo(window_, fitted.topLeft(), frame);
    }

    QWidget& window_;
    bool watching_ = false;
    QMetaObject::Connection workArea_;
};

}  // namespace

void fitOnScreen(QWidget& window, const QWidget* opener) {
    QScreen* screen = opener && opener->screen() ? opener->screen() : window.screen();
    window.setScreen(screen);
    // The layout sets the smallest size only as it is activated.
    if (window.layout()) window.layout()->activate();
    const QMargins frame = frameOf(window);
    const QRect room = roomFor(window, *screen, frame);
    // A maximised window too gets its place, which puts it on the screen and where it goes back to when restored; a
    // move forgets that it is to open maximised.
    const Qt::WindowStates state = window.windowState();
    QRect placed({}, boundedSize(window, window.size(), room));
    placed.moveCenter(room.center());
    placed = within(placed, room);
    if (fillsTheScreen(window) && !window.isModal()) {
        // Placed by its own edges: an X window manager keeps that place for the restore as it stands, where a frame's
        // place given before the first showing may be taken for the window's own, one frame's width off the screen. A
        // modal form keeps its frame's place: it becomes a dialog after this, and Qt then moves it by its frame.
        window.setGeometry(placed);
    } else {
        window.resize(placed.size());
        moveFrameTo(window, placed.topLeft(), frame);
    }
    window.setWindowState(state);
    const QObjectList& parts = window.children();
    if (std::ranges::none_of(parts, [](QObject* part) { return dynamic_cast<ScreenWatch*>(part); })) {
        new ScreenWatch(window);
    }
}

void standAbove(QWidget& window, int top) {
    if (fillsTheScreen(window)) return;
    const QMargins frame = frameOf(window);
    QRect room = roomFor(window, *window.screen(), frame);
    // With a gap, since the window system may draw a frame a little larger than it tells of, as under Wine.
    const int gap = window.fontMetrics().height() / 2;
    room.setBottom(std::min(room.bottom(), top - 1 - frame.bottom() - gap));
    if (room.height() < window.minimumSizeHint().height()) return;
    QRect placed(window.pos() + QPoint(frame.left(), frame.top()), window.size());
    if (placed.bottom() <= room.bottom()) return;
    placed.setSize(placed.size().boundedTo(room.size()));
    placed.moveBottom(room.bottom());
    placed = within(placed, room);
    window.resize(placed.size());
    moveFrameTo(window, placed.topLeft(), frame);
}

namespace {

#ifdef Q_OS_WIN
/// Windows draws its own pickers, which Qt shows in the place of its dialog. While one opens, the window that the
/// system activates in this thread and that belongs to the picker's owner is moved to the middle of that owner, within
/// its work area; Wine would leave it at the owner's top left corner.
struct SystemDialog {
    HHOOK hook = nullptr;
    HWND owner = nullptr;
};
SystemDialog systemDialog;

void stopCentringSystemDialog() {
    if (systemDialog.hook) UnhookWindowsHookEx(systemDialog.hook);
    systemDialog = {};
}

LRESULT CALLBACK centreSystemDialog(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = systemDialog.hook;
    const auto dialog = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && GetWindow(dialog, GW_OWNER) == systemDialog.owner) {
        RECT outer, owner;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetWindowRect(dialog, &outer) && GetWindowRect(systemDialog.owner, &owner) &&
            GetMonitorInfoW(MonitorFromWindow(systemDialog.owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const auto rect = [](const RECT& edges) {
                return QRect(QPoint(edges.left, edges.top), QPoint(edges.right - 1, edges.bottom - 1));
            };
            const QRect area = rect(monitor.rcWork);
            QRect placed = rect(outer);
            placed.moveCenter(rect(owner).intersected(area).center());
            placed = within(placed, area);
            const auto move = [dialog, at = placed.topLeft()] {
                if (IsWindow(dialog)) {
                    SetWindowPos(dialog, nullptr, at.x(), at.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            };
            move();
            // Wine places the picker over an owner that fills the screen once more after activating it.
            QTimer::singleShot(0, qApp, move);
        }
        stopCentringSystemDialog();
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

void centreSystemDialogOn(const QWidget* owner) {
    stopCentringSystemDialog();
    if (!owner || !owner->isVisible()) return;
    systemDialog.owner = reinterpret_cast<HWND>(owner->winId());
    systemDialog.hook = SetWindowsHookExW(WH_CBT, centreSystemDialog, nullptr, GetCurrentThreadId());
}
#endif

/// Moves a dialog once it has taken its size and Qt its place, as it shows and before the window system maps it.
class Centring : public QObject {
public:
    explicit Centring(QWidget& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
#ifdef Q_OS_WIN
        // Qt shows the system's picker in the place of a dialog that stays off the screen.
        if (event->type() == QEvent::Hide) {
            stopCentringSystemDialog();
            dialog_.removeEventFilter(this);
        }
        if (event->type() == QEvent::Show && dialog_.testAttribute(Qt::WA_DontShowOnScreen)) {
            centreSystemDialogOn(dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr);
            return false;
        }
#endif
        if (event->type() != QEvent::Show) return false;
        // The dialog's own handling of the event sizes and places it: let it run first, once.
        dialog_.removeEventFilter(this);
        QCoreApplication::sendEvent(&dialog_, event);
        centre();
        return true;
    }

private:
    void centre() {
        QScreen* screen = dialog_.screen();
        if (!screen || fillsTheScreen(dialog_)) return;
        const QMargins frame = frameOf(dialog_);
        const QRect area = screen->availableGeometry();
        const QWidget* owner = dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr;
        const QRect middle = owner && owner->isVisible() ? owner->frameGeometry().intersected(area) : area;
        QRect outer = QRect({}, dialog_.size()).marginsAdded(frame);
        outer.moveCenter(middle.center());
        outer = within(outer, area);
        // Until the window system has framed it, the dialog's place is that of its content.
        const bool framed = dialog_.windowHandle() && !dialog_.windowHandle()->frameMargins().isNull();
        dialog_.move(framed ? outer.topLeft() : outer.topLeft() + QPoint(frame.left(), frame.top()));
    }

    QWidget& dialog_;
};

/// Gives each dialog that opens from its window, as it is made ready to show, its Centring.
class CentringWhatOpens : public QObject {
public:
    explicit CentringWhatOpens(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        auto* dialog = qobject_cast<QDialog*>(object);
        if (!dialog || dialog == &window_ || !dialog->isWindow() || !opensFrom(*dialog, window_)) return false;
        const QObjectList& parts = dialog->children();
        if (std::ranges::none_of(parts, [](QObject* part) { return dynamic_cast<Centring*>(part); })) {
            new Centring(*dialog);
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void centreOnOwner(QWidget& dialog) {
    new Centring(dialog);
}

void centreWhatItOpens(QWidget& window) {
    new CentringWhatOpens(window);
}

namespace {

/// The windows found waiting, the latest last, each once.
std::vector<QPointer<QWidget>>& waitingWindows() {
    static std::vector<QPointer<QWidget>> found;
    return found;
}

}  // namespace

QWidget* waitingWindow() {
    QWidget* waiting = windowKeepingInput();
    // The window system may not yet have taken the keyboard from a window that has just gone.
    if (!waiting && QApplication::activeWindow() && QApplication::activeWindow()->isVisible()) {
        waiting = QApplication::activeWindow();
    }
    auto& found = waitingWindows();
    std::erase_if(found, [&](const QPointer<QWidget>& window) { return !window || window == waiting; });
    if (waiting) {
        found.push_back(waiting);
        return waiting;
    }
    // Just after a box, picker or modal form has gone, the window system may not yet have given the keyboard back.
    for (auto window = found.rbegin(); window != found.rend(); ++window) {
        if ((*window)->isVisible()) return *window;
    }
    return nullptr;
}

namespace {

constexpr const char* keepsInput = "ezuKeepsInput";

}  // namespace

void keepInputFromOthers(QWidget& window) {
    window.setProperty(keepsInput, true);
}

QWidget* windowKeepingInput() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->property(keepsInput).toBool()) return window;
    }
    return nullptr;
}

bool opensFrom(const QWidget& dialog, const QWidget& window) {
    for (const QWidget* owner = dialog.parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == &window) return true;
    }
    return false;
}

}  // namespace ezu
