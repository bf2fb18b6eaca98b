#pragma once

#include "panels/windows/buttons.h"
#include "platform/ui/windows/form.h"

namespace ezu::panels {

/// What the three main windows share: who is signed in, the reporting period, and buttons in groups.
class ControlPanel : public Form {
protected:
    ControlPanel(Session& session, const QString& name, const QString& caption);

    QLayout* titleLine(const QString& title, QLabel* version);
    QLayout* identityLine(const QString& nameLabel);
    /// The same, with the address on a line of its own, for a panel that needs the width beside it.
    QLayout* identityLines(const QString& nameLabel);
    /// The three period boxes and the month's name, with the request to fill them in first.
    QWidget* periodGroup(QLabel* request, QLabel* monthNameLabel, const QString& monthNameBox,
                         const LayoutItems& hints);
    QLayout* accessCodeLine(const QString& labelName, const QString& boxName);
    /// A single page stands without a tab.
    QWidget* buttonPages(const std::vector<ButtonPage>& pages);
    QPushButton* exitButton();

    void updateMonthName();
    void placeCursor() override;

    Session& session_;
    TextBox* monthBox_ = nullptr;
    bool showsTooltips_ = true;

private:
    /// The name and the code, and the address.
    std::pair<LayoutItems, LayoutItems> identityBoxes(const QString& nameLabel);
    QLayout* buttonPage(const ButtonPage& page);
    QWidget* buttonGroup(const ButtonGroup& buttons);
    QPushButton* panelButton(const Button& row);

    TextBox* yearBox_ = nullptr;
    TextBox* accessCode_ = nullptr;
};

}  // namespace ezu::panels
