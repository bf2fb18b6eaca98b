/*
 * Builds the window that the lists of organisations share. The constructor makes the grid and the
 * three status boxes, and `arrange` afterwards puts them into a layout with the signed-in boxes,
 * the warning, the search box and the subclass's buttons. Moves in the grid go to the handlers
 * that a subclass registers, while the search box and the status button go through the virtual
 * `search` and `chosenRow`, so a subclass can answer both with other rows than the grid's.
 */
#include "structure/windows/organisation_list.h"

#include "structure/status.h"
#include "structure/windows/search_box.h"
#include "structure/windows/status_form.h"
#include "structure/windows/warning_line.h"

namespace ezu::structure {
namespace {

constexpr int statusWidth = 37;

}  // namespace

// Each box gets a lambda with its own copy of the text, because `text` is gone by the time the box
// asks for it. A later change of `naim0` or `adr0` therefore does not reach a window that is
// already open.
QLayout* signedInBoxes(Form& form, const Session& session, const QString& nameLabel) {
    constexpr int width = 100;
    const auto showing = [&](const QString& name, const QString& text) {
        return form.box(name, showingText([text] { return text; }, width));
    };
    return cells({{form.label(nameLabel), showing("naim0", session.naim0)},
                  {form.label("Почтовый адрес"), showing("adr0", session.adr0)}});
}

// Only a reference to the table is kept, so `organisations` must outlive the window.
OrganisationList::OrganisationList(Session& session, const QString& name, const QString& caption,
                                   const Table& organisations, const Columns& columns)
    : Form(session.desktop, name, caption),
      session_(session),
      grid_(new Grid(*this, "Grid1", organisations, columns, {"lpu_cod"})),
      organisations_(organisations),
      statusBoxes_{freeBox("Text2", statusWidth), freeBox("Text3", statusWidth), freeBox("Text4", statusWidth)} {
    closeOnEscape();
}

void OrganisationList::arrange(const QStringList& hints, const std::vector<LayoutItems>& buttonRows) {
    QHBoxLayout* hintRow = row({});
    for (const QString& hint : hints) {
        // A stretch goes before each hint but the first: three hints get two stretches and spread
        // from edge to edge.
        if (!hintRow->isEmpty()) hintRow->addStretch();
        hintRow->addWidget(label(hint));
    }
    QVBoxLayout* content = column({
        signedInBoxes(*this, session_),
        new WarningLine(*this),
        row({searchBox(*this, [this](const QString& code, const FieldList& order) { search(code, order); }), stretch,
             checkBox("Check1", "Работнику ZEZOR")}),
        grid_,
        row({label("Статус:"), statusBoxes_[0], label("Тип:"), statusBoxes_[1], label("Собственн.:"), statusBoxes_[2]}),
        hintRow,
    });
    for (const LayoutItems& items : buttonRows) {
        QHBoxLayout* buttons = row(items);
        buttons->addStretch();
        // The last row is recognised by its address, so `items` has to stay a reference; a copy
        // would never match. With no rows at all there is no "ВЫХОД" button either.
        if (&items == &buttonRows.back()) buttons->addWidget(button("Command6", "ВЫХОД", [this] { closeView(); }));
        content->addLayout(buttons);
    }
    setLayout(content);
    // `Text1` is looked up by name and exists only once `searchBox` has run above.
    setTabOrder(findChild<QWidget*>("Text1"), grid_);
    grid_->setFocus();
    returnKeyboardTo(grid_);
    resize(1320, 660);
}

// A click on the row that is already current changes nothing in the selection model, hence the
// second signal. A click on another row can run the handler twice, so a handler must bear being
// repeated.
void OrganisationList::onRowChosen(const Handler& handler) {
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, handler);
    connect(grid_, &Grid::pressed, this, handler);
}

void OrganisationList::followStatus() {
    const Handler showStatus = [this] {
        // Box `i` belongs to classifier `i`, so the labels in `arrange` have to follow the order
        // of `classifiers()`.
        for (size_t i = 0; i < statusBoxes_.size(); ++i) {
            statusBoxes_[i]->setText(grid_->current().trimmed(classifiers()[i].textField));
        }
    };
    onRowChosen(showStatus);
    // Also of the row that the list opens on, and after "ЗАКРЕПИТЬ".
    onRefresh(showStatus);
}

// The row is asked for at the moment of the click, not when the button is made.
QPushButton* OrganisationList::statusButton(const QString& name) {
    return button(name, "СТАТУС ЛПУ", [this] { openStatusPrompt(session_, chosenRow()); });
}

void OrganisationList::search(const QString& code, const FieldList& order) {
    showNearestCode(*grid_, organisations_, code, order);
}

}  // namespace ezu::structure
