/*
 * Builds the pieces that the main windows lay out: identity lines, the period row, the access-code
 * box and the grouped buttons. The boxes are bound to fields of the session, and a panel button
 * hands that same session to its action at the click. The period row has to be made before the
 * cursor is placed, since it creates the year box that takes the focus.
 */
#include "panels/windows/control_panel.h"

#include "platform/ui/windows/pages.h"

namespace ezu::panels {
namespace {

/// The box answers to the variable's name, as another does to its field's.
Binding periodVariable(FieldName name, QString& variable, int width) {
    Binding binding = boundTo(variable, width);
    binding.shape.name = name;
    return binding;
}

/// A tooltip of plain text stands on one line however long: a long one goes as a paragraph, which the tooltip wraps.
QString wrapped(const QString& tip) {
    constexpr int longestLine = 60;
    // The paragraph tags make the tip rich text, so its own < and & must be escaped. 60 characters
    // stay plain, 61 get the paragraph.
    return tip.size() > longestLine ? "<p>" + tip.toHtmlEscaped() + "</p>" : tip;
}

}  // namespace

ControlPanel::ControlPanel(Session& session, const QString& name, const QString& caption)
    : Form(session.desktop, name, caption), session_(session) {
    removeCloseBox();
}

QLayout* ControlPanel::titleLine(const QString& title, QLabel* version) {
    return row({bold(label(title, "Label1")), stretch, version});
}

std::pair<LayoutItems, LayoutItems> ControlPanel::identityBoxes(const QString& nameLabel) {
    // Each call makes new boxes under the same names, so a panel takes either identityLine or
    // identityLines, once.
    return {{label(nameLabel, "Label2"), box("Text3", boundTo(session_.naim0, 100))->lock(), label("Код"),
             box("Text6", boundTo(session_.kod0, 6))->lock()},
            {label("Почтовый адрес", "Label3"), box("Text4", boundTo(session_.adr0, 100))->lock()}};
}

QLayout* ControlPanel::identityLine(const QString& nameLabel) {
    auto [line, address] = identityBoxes(nameLabel);
    line.insert(line.end(), address.begin(), address.end());
    return row(line);
}

QLayout* ControlPanel::identityLines(const QString& nameLabel) {
    const auto [name, address] = identityBoxes(nameLabel);
    return cells({name, address});
}

QWidget* ControlPanel::periodGroup(QLabel* request, QLabel* monthNameLabel, const QString& monthNameBox,
                                   const LayoutItems& hints) {
    yearBox_ = box("Text1", periodVariable("god0", session_.god0, 4));
    TextBox* quarter = box("Text2", periodVariable("kvart0", session_.kvart0, 2));
    monthBox_ = box("Text5", periodVariable("mes0", session_.mes0, 2));
    TextBox* monthName = box(monthNameBox, boundTo(session_.mes_2008, 10))->lock();

    const Handler update = [this] { updateMonthName(); };
    onLeave(monthBox_, update);
    onEnter(monthName, update);
    onMousePress(monthName, update);
    // Return also has the period checked, from 2010 on; the name is refreshed whatever the
    // outcome.
    onKey(monthName, Qt::Key_Return, [this] {
        acceptPeriod(session_.ui, session_.reportingPeriod(), 2010);
        updateMonthName();
    });

    request->setStyleSheet("color: darkred");
    QHBoxLayout* hintLine = row(hints);
    hintLine->setSpacing(fontMetrics().height());
    hintLine->addStretch();
    QHBoxLayout* boxLine = row({label("Год:", "Label5"), yearBox_, label("Квартал:", "Label6"), quarter,
                                label("Месяц:", "Label7"), monthBox_, monthNameLabel, monthName, stretch});
    return group({}, column({request, boxLine, hintLine}));
}

QLayout* ControlPanel::accessCodeLine(const QString& labelName, const QString& boxName) {
    // On a panel that never calls this, accessCode_ stays null and actions receive an empty code.
    accessCode_ = passwordBox(boxName);
    return row({label("пароль входа", labelName), accessCode_, stretch});
}

QWidget* ControlPanel::buttonPages(const std::vector<ButtonPage>& pages) {
    if (pages.size() == 1) {
        auto* only = new QWidget;
        only->setLayout(buttonPage(pages.front()));
        only->layout()->setContentsMargins({});
        return only;
    }
    auto* frame = new Pages(*this, "Pages");
    for (const ButtonPage& page : pages) {
        auto* content = new QWidget;
        content->setLayout(buttonPage(page));
        frame->addTab(content, page.title);
    }
    return frame;
}

QLayout* ControlPanel::buttonPage(const ButtonPage& page) {
    LayoutItems steps;
    for (const ButtonGroup& step : page.steps) {
        // The number is taken before the step is added, so the first is 1.
        QLabel* number = bold(label(QString("Шаг %1").arg(steps.size() + 1)));
        // The fixed height leaves spare room to the group below the number.
        number->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        steps.push_back(column({number, buttonGroup(step)}));
    }
    LayoutItems rows{row(steps)};
    for (const auto& neighbours : page.rows) {
        LayoutItems groups;
        for (const ButtonGroup& buttons : neighbours) groups.push_back(buttonGroup(buttons));
        rows.push_back(row(groups));
    }
    // The closing stretch takes up spare height and keeps the rows at the top.
    rows.push_back(stretch);
    return column(rows);
}

QWidget* ControlPanel::buttonGroup(const ButtonGroup& buttons) {
    auto* grid = new QGridLayout;
    int place = 0;
    for (const Button& button : buttons.buttons) {
        // With three to a row, place 4 lands in row 1, column 1. buttonsInRow must not be 0.
        grid->addWidget(panelButton(button), place / buttons.buttonsInRow, place % buttons.buttonsInRow);
        ++place;
    }
    grid->setAlignment(Qt::AlignTop);
    QGroupBox* frame = group(buttons.title, grid);
    frame->setObjectName(buttons.name);
    return frame;
}

QPushButton* ControlPanel::panelButton(const Button& row) {
    Handler handler;
    if (row.action.run) {
        // The action is copied, as the page lists need not outlive the buttons. The code box is
        // read at the click, so it may be made after them.
        handler = [this, action = row.action.run] { action(session_, accessCode_ ? accessCode_->text() : QString()); };
    }
    QPushButton* made = button(row.name, row.caption, handler);
    // showsTooltips_ counts only while the buttons are being made; a later change does not reach
    // them.
    if (showsTooltips_) made->setToolTip(wrapped(row.tooltip));
    // A closed button looks disabled but still takes clicks, because its message is its whole
    // action.
    if (row.action.isClosed) made->setStyleSheet("color: gray; font-style: italic");
    if (row.name == "Commandgroup1.Command1") bold(made);  // "РАСЧЕТ", the main road of every panel
    return made;
}

QPushButton* ControlPanel::exitButton() {
    return button("Commandgroup1.Command2", "ВЫХОД", [this] { desktop().requestEnd(); });
}

void ControlPanel::placeCursor() {
    // Focus given as if by Tab makes a Qt line edit select its text, so typing replaces the year.
    yearBox_->setFocus(Qt::TabFocusReason);
}

void ControlPanel::updateMonthName() {
    session_.mes_2008 = monthName(session_.reportingPeriod());
}

}  // namespace ezu::panels
