#include "platform/ui/windows/layouts.h"

#include <QApplication>
#include <QScrollBar>

namespace ezu {
namespace {

/// Asks for its content's whole width, so that no figure loses its last digits behind the scroll bar; a window's whole
/// content asks for its whole size, shrunk only as the screen demands.
class ScrollArea : public QScrollArea {
public:
    explicit ScrollArea(bool whole) : whole_(whole) {}

    QSize sizeHint() const override {
        const QSize content = whole_ ? widget()->sizeHint() : widget()->minimumSizeHint();
        return {content.width() + verticalScrollBar()->sizeHint().width(),
                whole_ ? content.height() : QScrollArea::sizeHint().height()};
    }

protected:
    /// The cursor's new place comes into view as the cursor moves, with no margin beyond what it lacks.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    const bool whole_;
};

QScrollArea* scrollingArea(QLayout* content, bool whole) {
    auto* page = new QWidget;
    page->setLayout(content);
    auto* area = new ScrollArea(whole);
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    // The cursor moved by Tab or Enter comes into view, no further than it lacks; a control that is clicked is in view.
    QObject::connect(qApp, &QApplication::focusChanged, page, [area, page](QWidget*, QWidget* focused) {
        if (!focused || !page->isAncestorOf(focused) || QApplication::mouseButtons() != Qt::NoButton) return;
        if (focused->width() <= area->viewport()->width()) return area->ensureWidgetVisible(focused, 0, 0);
        // One wider than the view shows where its text begins, not its middle, which would cut the captions before it.
        const QPoint start = focused->mapTo(page, QPoint(0, focused->height() / 2));
        area->ensureVisible(start.x(), start.y(), 0, focused->height() / 2);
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
