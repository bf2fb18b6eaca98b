/*
 * Runs the panel actions that open a window: the entry form, the structure form or the list of
 * stored records. Apart from the list, each action first sets up or fetches its data through the
 * session and opens its form only if that succeeds. Filling in the form ends by opening a new
 * panel, while the viewing actions leave the panels alone.
 */
#include "panels/windows/panel_actions.h"

#include "db/settings_record.h"
#include "db/submissions.h"
#include "f14form/windows/entry_form.h"
#include "panels/own_record.h"
#include "panels/period_setup.h"
#include "panels/windows/panels.h"
#include "platform/ui/windows/grid.h"
#include "structure/windows/structure_forms.h"

namespace ezu::panels {
namespace {

using f14form::EntryForm;

constexpr auto formStatus = "Формирование формы F-14 МЕД";

class StoreBrowser : public Form {
public:
    explicit StoreBrowser(Session& session) : Form(session.desktop, "med14_s", "Записи формы № 14 в базе данных") {
        const Columns columns{
            {"mes_0", "Месяц", 10},
            {"kvart", "Кв.", 4},
            {"god_0", "Год", 6},
            {"data_ras", "Дата расч.", 15},
            {"lpu_name", "Название  ЛПУ", 100},
            {"lpu_cod", "Код ЛПУ", 6},
        };
        setLayout(column({new Grid(*this, "Grid1", session.db.med14_s, columns, submissionKeyFields())}));
        openMaximised();
        closeOnEscape();
    }
};

}  // namespace

// A refused period ends the action here, with no status noted and no new panel.
void fillInForm(Session& session) {
    if (!setUpPeriod(session)) return;
    f14form::openEntryForm(session, EntryForm::form25_n);
    noteStatus(session.db, formStatus);
    session.werty = 0;
    // Without this test a new panel would open while the program is being asked to end.
    if (!session.desktop.endRequested()) openPanel(session);
}

void browseStore(Session& session) {
    StoreBrowser(session).showModal();
}

// The status is noted even when the fetch fails and no form opens.
void viewOwnRecord(Session& session) {
    if (fetchOwnRecord(session)) f14form::openEntryForm(session, EntryForm::form25_tfoms_n);
    noteStatus(session.db, formStatus);
}

void viewOwnRecordInOlderLayout(Session& session) {
    if (fetchOwnRecordInOlderLayout(session)) f14form::openEntryForm(session, EntryForm::form25_tfoms);
    noteStatus(session.db, formStatus);
}

void correctStructure(Session& session) {
    if (fetchReportedStructure(session)) structure::openStructureForm(session);
    noteStatus(session.db, formStatus);
}

}  // namespace ezu::panels
