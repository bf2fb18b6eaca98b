/*
 * Shows the error table in a window that stays open beside the rest of the program, with the
 * organisation's name and address above it. `openErrorList` first puts these two into the session,
 * where the form's boxes are bound to them, and then opens the form.
 */
#include "checks/windows/error_list_form.h"

#include "checks/error_list.h"
#include "db/directory.h"
#include "platform/ui/windows/form.h"
#include "platform/ui/windows/grid.h"
#include "platform/ui/windows/layouts.h"

namespace ezu::checks {
namespace {

const Columns errorColumns{
    {"data_vvod", "Дата ввода"},
    {"str0", "Строка в которой ошибка"},
    {"ohib", "Вид ошибки", 85},
    {"lpu_name", "Lpu_name", 30},
    {"god_0", "God_0"},
    {"kvart", "Kvart"},
    {"mes_0", "Mes_0"},
    {"zn_str_ekr", "Zn_str_ekr", 24},
    {"zn_str_dbf", "Zn_str_dbf", 24},
};

// Information rows are green and the rest red. The choice rests on the text of `str0`, so that
// column has to keep the wording that `isInformation` recognises.
QColor colourOf(const Record& row) {
    return isInformation(row.text("str0")) ? QColor(0, 185, 47) : QColor(255, 0, 0);
}

class ErrorListForm : public Form {
public:
    // The boxes and the print button refer to the session itself, so it must outlive this modeless
    // window.
    explicit ErrorListForm(Session& session)
        : Form(session.desktop, "form_f14_ohib", "ОШИБКИ ПО ФОРМЕ №14  КОТОРЫЕ НЕОБХОДИМО ИСПРАВИТЬ") {
        constexpr int nameWidth = 100;
        auto* list = new Grid(*this, "Grid1", session.db.ohib_f14, errorColumns);
        list->setTextColour(colourOf);
        // A highlight would hide the colour of the current row, and the first row is current already.
        list->setSelectionMode(Grid::NoSelection);
        list->clearSelection();
        setLayout(column({
            cells({{label("Название  ЛПУ"), box("Text1", boundTo(session.naim00, nameWidth).readOnly())},
                   {label("Почтовый адрес"), box("Text2", boundTo(session.adr00, nameWidth).readOnly())}}),
            list,
            row({label("ESC - Выход"), stretch, button("Command1", "ПЕЧАТЬ", [&session] { printErrorList(session); })}),
        }));
        closeOnEscape();
        list->setFocus();
        returnKeyboardTo(list);
        resize(1300, 620);
    }
};

}  // namespace

void openErrorList(Session& session) {
    // With `werty` other than 1, or a code that the directory lacks, `chosen` is absent and the
    // name and address already in the session stay as they are.
    if (const Record chosen = session.werty == 1 ? findOrganisation(session.db, session.lpucod) : Record()) {
        session.naim00 = chosen.text("lpu_name");
        session.adr00 = chosen.text("adr_poh");
    }
    openModeless<ErrorListForm>(session);
}

}  // namespace ezu::checks
