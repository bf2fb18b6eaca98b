#pragma once

#include <functional>
#include <vector>

#include "platform/table/storage.h"
#include "platform/ui/dialogs.h"

namespace ezu {

/// An open window, as far as the action wrapper cares.
class View {
public:
    virtual ~View() = default;
    /// Shows the tables and variables as they are now.
    virtual void refresh() = 0;
    virtual void closeView() = 0;
};

/// Runs the user's actions and knows the open windows.
class Desktop {
public:
    Desktop(Dialogs& ui, Storage& storage);
    Desktop(const Desktop&) = delete;
    ~Desktop();

    Dialogs& ui() const { return ui_; }

    /// The wrapper of every button, key and module. Commits at the end; after a Failure or Escape it undoes what is
    /// not committed, tells the user and returns false.
    bool run(const std::function<void()>& action);

    /// The program ends once the running handlers have returned.
    void requestEnd() { endRequested_ = true; }
    bool endRequested() const { return endRequested_; }
    /// Lets the user work until the end is requested or no window is left, then closes the windows.
    void workUntilEnd();

    /// In the order of their opening.
    const std::vector<View*>& views() const { return views_; }
    void add(View* view) { views_.push_back(view); }
    void remove(View* view) { std::erase(views_, view); }
    void closeAll();

private:
    void refreshViews();

    Dialogs& ui_;
    Storage& storage_;
    std::vector<View*> views_;
    bool endRequested_ = false;
};

}  // namespace ezu
