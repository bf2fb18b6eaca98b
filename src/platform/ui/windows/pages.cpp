#include "platform/ui/windows/pages.h"

#include <QMouseEvent>
#include <QTabBar>

namespace ezu {

Pages::Pages(Form& form, const QString& name) : QTabWidget(&form), form_(form) {
    setObjectName(name);
    tabBar()->installEventFilter(this);
}

void Pages::onActivate(const PageHandler& handler) {
    connect(this, &QTabWidget::currentChanged, this, [this, handler](int page) { form_.run([&] { handler(page); }); });
}

bool Pages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    if (tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint()) < 0) return false;
    if (!form_.run([] {})) return true;  // a refused figure keeps its page in view
    // The click follows the press at once: a box shown by the activation would swallow the button's release.
    watched->event(event);
    click();
    return true;
}

void Pages::mousePressEvent(QMouseEvent*) {
    click();
}

void Pages::click() {
    if (clicked_) form_.run([this] { clicked_(currentIndex()); });
}

}  // namespace ezu
