#include "platform/ui/desktop.h"

#include <algorithm>
#include <exception>

#include "platform/text/failure.h"

namespace ezu {

Desktop::Desktop(Dialogs& ui, Storage& storage) : ui_(ui), storage_(storage) {
    ui_.beforeWaiting = [this] {
        storage_.commit();
        refreshViews();
    };
}

Desktop::~Desktop() {
    ui_.beforeWaiting = [] {};
}

bool Desktop::run(const std::function<void()>& action) {
    QString failure;
    try {
        action();
        ui_.beforeWaiting();
        ui_.endProgress();
        return true;
    } catch (const Cancelled&) {
        failure = "Выполнение прервано клавишей Esc. Незавершенные изменения отменены.";
    } catch (const Failure& error) {
        failure = error.text();
    } catch (const std::exception& error) {
        failure = QString("Внутренняя ошибка программы (%1). Сообщите о ней разработчику.").arg(error.what());
    }
    storage_.rollback();
    ui_.endProgress();
    try {
        refreshViews();
    } catch (const Failure&) {
        // A window that cannot show its table any more must not hide the box that says why.
    }
    ui_.showFailure(failure);
    return false;
}

void Desktop::workUntilEnd() {
    ui_.waitUntil([this] { return endRequested_ || views_.empty(); });
    closeAll();
}

void Desktop::closeAll() {
    while (!views_.empty()) views_.back()->closeView();
}

void Desktop::refreshViews() {
    for (View* view : views_) view->refresh();
}

}  // namespace ezu
