#include "platform/report/windows/preview_keys.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPrintPreviewWidget>

namespace ezu {
namespace {

/// Home and End, which Qt's view of the pages does not take, go to the first and the last page as the preview's own
/// buttons do, which also set its page number.
class PageEnds : public QObject {
public:
    PageEnds(QPrintPreviewDialog& preview, QWidget& sheets)
        : QObject(&sheets), first_(action(preview, "First page")), last_(action(preview, "Last page")) {
        sheets.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        QAction* go = key == Qt::Key_Home ? first_ : key == Qt::Key_End ? last_ : nullptr;
        if (!go) return false;
        if (go->isEnabled()) go->trigger();
        return true;
    }

private:
    static QAction* action(const QPrintPreviewDialog& preview, const char* text) {
        const QString caption = QCoreApplication::translate("QPrintPreviewDialog", text);
        for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == caption) return action;
        }
        return nullptr;
    }

    QAction* first_;
    QAction* last_;
};

}  // namespace

void takeKeysAsItOpens(QPrintPreviewDialog& preview) {
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    auto* sheets = pages ? pages->findChild<QGraphicsView*>() : nullptr;
    if (sheets) {
        // The window gives the keyboard, as it shows, to the part that had it last.
        sheets->setFocus();
        new PageEnds(preview, *sheets);
    }
}

}  // namespace ezu
