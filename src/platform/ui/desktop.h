#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/table/storage.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

namespace ezu {

/// An open window, as far as the action wrapper cares.
class View {
public:
    virtual ~View() = default;
    /// Shows the tables and variables as they are now.
    virtual void refresh() = 0;
    virtual void closeView() = 0;
    /// The view has come to the front: it was just opened, or another one has handed back to it.
    virtual void activated() {}
    /// Closed, and none of its handlers is still running.
    virtual bool isFinished() const = 0;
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

    /// From the back to the front.
    const std::vector<View*>& views() const { return views_; }
    void add(View* view);
    /// The view that was in front before it takes over.
    void remove(View* view);
    void bringToFront(View* view);
    /// Keeps a view that no caller waits for, until it is finished and another view opens.
    void own(std::unique_ptr<View> view);
    void closeAll();

    /// How boxes and grids show dates.
    std::function<YearDigits()> yearDigits = [] { return YearDigits::Four; };

private:
    void refreshViews();
    void forgetFinished();

    Dialogs& ui_;
    Storage& storage_;
    std::vector<View*> views_;
    std::vector<std::unique_ptr<View>> owned_;
    bool endRequested_ = false;
};

}  // namespace ezu
