#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <variant>
#include <vector>

// Qt's layouts, written as nested lists.
namespace ezu {

struct Stretch {};
inline constexpr Stretch stretch;

using LayoutItem = std::variant<QWidget*, QLayout*, Stretch>;
using LayoutItems = std::vector<LayoutItem>;

QHBoxLayout* row(const LayoutItems& items);
QVBoxLayout* column(const LayoutItems& items);
/// Rows whose items stand under one another; `stretch` leaves a cell empty.
QGridLayout* cells(const std::vector<LayoutItems>& rows);
QGroupBox* group(const QString& title, QLayout* content);
/// Scroll bars appear when the window is too small for the content.
QScrollArea* scrolling(QLayout* content);
/// A window's whole content, which scrolls only on a screen too small for it, as at a large scale.
QLayout* scrollingWhole(QLayout* content);

/// How wide `window` must be for its title bar to show `title` whole.
int titleWidth(const QWidget& window, const QString& title);
/// The least width at which a title bar can show `title` whole: a narrower window cuts it in any usual one.
int leastTitleWidth(const QString& title);

template <class Widget>
Widget* bold(Widget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

}  // namespace ezu
