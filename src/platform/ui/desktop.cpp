/*
 * Runs the user's actions, committing when one succeeds and rolling back when it throws, and keeps
 * the open views up to date. The commit and refresh hang on `beforeWaiting`, so they also happen
 * when an action stops to ask the user, and a later rollback reaches back only that far. `views_`
 * orders the open views without owning them; `owned_` keeps alive those handed over, even once
 * closed.
 */
#include "platform/ui/desktop.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/text/failure.h"

namespace ezu {

Desktop::Desktop(Dialogs& ui, Storage& storage) : ui_(ui), storage_(storage) {
    ui_.beforeWaiting = [this] {
        storage_.commit();
        refreshViews();
    };
}

Desktop::~Desktop() {
    // Views that are still open may close as they are destroyed and call back into this desktop,
    // so they go while it is whole.
    owned_.clear();
    ui_.beforeWaiting = [] {};
}

bool Desktop::run(const std::function<void()>& action) {
    QString failure;
    try {
        action();
        // Inside the `try`, so that a failing commit is undone and reported like a failing action.
        ui_.readyForUser();
        return true;
    } catch (const Cancelled&) {
        failure = "Выполнение прервано клавишей Esc. Незавершенные изменения отменены.";
    } catch (const Failure& error) {
        failure = error.text();
    } catch (const std::exception& error) {
        failure = QString("Внутренняя ошибка программы (%1). Сообщите о ней разработчику.").arg(error.what());
    }
    // Undone before the refresh, so that the views show the restored data.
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

void Desktop::add(View* view) {
    forgetFinished();
    views_.push_back(view);
}

void Desktop::remove(View* view) {
    const bool wasInFront = !views_.empty() && views_.back() == view;
    std::erase(views_, view);
    if (wasInFront && !views_.empty() && !endRequested_) run([this] { views_.back()->activated(); });
}

void Desktop::bringToFront(View* view) {
    const auto place = std::ranges::find(views_, view);
    if (place == views_.end() || view == views_.back()) return;
    // Moves the view to the end and keeps the others in order: A, B, C with B chosen becomes A, C,
    // B.
    std::rotate(place, place + 1, views_.end());
    run([view] { view->activated(); });
}

void Desktop::own(std::unique_ptr<View> view) {
    forgetFinished();
    owned_.push_back(std::move(view));
}

void Desktop::forgetFinished() {
    std::erase_if(owned_, [](const auto& owned) { return owned->isFinished(); });
}

void Desktop::closeAll() {
    // The list is emptied first, since closing a view may call `remove`, which would otherwise
    // change the list under this loop and activate the next view.
    for (View* view : std::exchange(views_, {})) view->closeView();
}

void Desktop::refreshViews() {
    for (View* view : views_) view->refresh();
}

}  // namespace ezu
