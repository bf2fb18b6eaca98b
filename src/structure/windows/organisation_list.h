#pragma once

#include <array>

#include "app/session.h"
#include "platform/ui/windows/grid.h"

namespace ezu::structure {

/// The signed-in name and postal address as they are now, read-only.
QLayout* signedInBoxes(Form& form, const Session& session, const QString& nameLabel = "Название  ZEZOR");

/// What the fund's lists of organisations have in common: name and address, the moving warning, the search box, the
/// grid `Grid1` in code order (or by code and period after a click into the search box), three status boxes, and
/// "ВЫХОД" (`Command6`) or Esc to leave. A subclass adds the rest:
///
///     grid_->onKey(Qt::Key_Return, [this] { editStructure(session_, grid_->current()); });
///     followStatus();
///     arrange({"ESC - Выход"}, {{statusButton("Command1"), button("Command2", "ПЕЧАТЬ СТАТУСА", ...)}});
class OrganisationList : public Form {
protected:
    OrganisationList(Session& session, const QString& name, const QString& caption, const Table& organisations,
                     const Columns& columns);

    /// Lays the window out. "ВЫХОД" ends the last row of buttons.
    void arrange(const QStringList& hints, const std::vector<LayoutItems>& buttonRows);
    /// The cursor has moved in the grid, or a row was clicked.
    void onRowChosen(const Handler& handler);
    /// From now on every move in the grid puts the row's `sn_0`, `tn_0` and `cn_0` into the status boxes.
    void followStatus();
    /// "СТАТУС ЛПУ", for the organisation of `chosenRow`.
    QPushButton* statusButton(const QString& name);

    /// The search box's: the grid takes `order` and the row that `code` finds in it.
    virtual void search(const QString& code, const FieldList& order);
    virtual Record chosenRow() const { return grid_->current(); }

    Session& session_;
    Grid* const grid_;

private:
    const Table& organisations_;
    std::array<TextBox*, 3> statusBoxes_;
};

}  // namespace ezu::structure
