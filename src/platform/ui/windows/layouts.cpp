#include "platform/ui/windows/layouts.h"

#include <QScrollBar>

#include <QApplication>
#include <QLineEdit>

namespace ezu {
namespace {

/// Asks for its content's whole width, so that no figure loses its last digits behind the scroll bar; a window's whole
/// content asks for its height as well.
class ScrollArea : public QScrollArea {
public:
    explicit ScrollArea(bool wholeHeight) : wholeHeight_(wholeHeight) {}

    QSize sizeHint() const override {
        const int width = widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width();
        return {width, wholeHeight_ ? widget()->sizeHint().height() : QScrollArea::sizeHint().height()};
    }

private:
    const bool wholeHeight_;
};

QScrollArea* scrollingArea(QLayout* content, bool wholeHeight) {
    auto* page = new QWidget;
    page->setLayout(content);
    auto* area = new ScrollArea(wholeHeight);
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    // By itself the area follows only the Tab key, but Enter moves the cursor too.
    QObject::connect(qApp, &QApplication::focusChanged, page, [area, page](QWidget*, QWidget* focused) {
        if (qobject_cast<QLineEdit*>(focused) && page->isAncestorOf(focused)) area->ensureWidgetVisible(focused, 0, 0);
    });
    return area;
}

template <class Layout>
Layout* filled(const LayoutItems& items) {
    auto* layout = new Layout;
    for (const LayoutItem& item : items) {
        if (const auto* widget = std::get_if<QWidget*>(&item)) layout->addWidget(*widget);
        if (const auto* inner = std::get_if<QLayout*>(&item)) layout->addLayout(*inner);
        if (std::holds_alternative<Stretch>(item)) layout->addStretch();
    }
    return layout;
}

}  // namespace

QHBoxLayout* row(const LayoutItems& items) {
    return filled<QHBoxLayout>(items);
}

QVBoxLayout* column(const LayoutItems& items) {
    return filled<QVBoxLayout>(items);
}

QGridLayout* cells(const std::vector<LayoutItems>& rows) {
    auto* layout = new QGridLayout;
    for (int y = 0; y < std::ssize(rows); ++y) {
        for (int x = 0; x < std::ssize(rows[y]); ++x) {
            if (const auto* widget = std::get_if<QWidget*>(&rows[y][x])) layout->addWidget(*widget, y, x);
            if (const auto* inner = std::get_if<QLayout*>(&rows[y][x])) layout->addLayout(*inner, y, x);
        }
    }
    return layout;
}

QGroupBox* group(const QString& title, QLayout* content) {
    auto* group = new QGroupBox(title);
    group->setLayout(content);
    return group;
}

QScrollArea* scrolling(QLayout* content) {
    return scrollingArea(content, false);
}

QLayout* scrollingWhole(QLayout* content) {
    QLayout* window = column({scrollingArea(content, true)});
    window->setContentsMargins({});
    return window;
}

/// Title bars draw a larger and often bolder font than the windows, and put up to seven buttons beside the title:
/// both are measured generously, so that the usual window managers show the title whole.
int titleWidth(const QWidget& window, const QString& title) {
    constexpr int titleFontPercent = 150, titleBarButtons = 24;
    const QFontMetrics metrics = window.fontMetrics();
    return metrics.horizontalAdvance(title) * titleFontPercent / 100 + metrics.averageCharWidth() * titleBarButtons;
}

/// The title bar's own bold font, as far as the platform tells it, with room for the icon and three buttons.
int leastTitleWidth(const QString& title) {
    constexpr int iconAndButtons = 4;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + metrics.height() * iconAndButtons;
}

}  // namespace ezu
