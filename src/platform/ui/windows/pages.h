#pragma once

#include <QTabWidget>

#include "platform/ui/windows/form.h"

namespace ezu {

/// A page frame. Its handlers get the page's place, from 0.
class Pages : public QTabWidget {
public:
    using PageHandler = std::function<void(int page)>;

    Pages(Form& form, const QString& name);

    /// Another page has come into view, by mouse or keyboard. The form's opening is no such change.
    void onActivate(const PageHandler& handler);
    /// A click on the background of a page, or on its tab after the activation.
    void onClick(const PageHandler& handler) { clicked_ = handler; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void click();

    Form& form_;
    PageHandler clicked_;
};

}  // namespace ezu
