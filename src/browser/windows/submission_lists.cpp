/*
 * Lists the stored submissions and the archived ones in one kind of form; the two openers supply
 * its name, caption, table and columns. Enter on a row prepares that submission and, if this
 * succeeds, opens the entry form for it.
 */
#include "browser/opening.h"
#include "browser/windows/lists.h"
#include "db/submissions.h"
#include "f14form/windows/entry_form.h"
#include "structure/windows/organisation_list.h"
#include "structure/windows/warning_line.h"

namespace ezu::browser {
namespace {

// Shared by both lists, so the name and address columns are equally wide in each.
constexpr int nameWidth = 44, addressWidth = 36;

class SubmissionList : public Form {
public:
    SubmissionList(Session& session, const QString& name, const QString& caption, const Table& store,
                   const Columns& columns)
        : Form(session.desktop, name, caption) {
        auto* grid = new Grid(*this, "Grid1", store, columns, submissionKeyFields());
        // The handler outlives the constructor: it holds the grid pointer by value but the session
        // by reference, so the session must outlive the form. It passes on only the row, not the
        // table the row came from. When prepareOlderSubmission returns false, no form is opened.
        grid->onKey(Qt::Key_Return, [&session, grid] {
            if (prepareOlderSubmission(session, grid->current())) {
                f14form::openEntryForm(session, f14form::EntryForm::form25);
            }
        });
        setLayout(column({
            structure::signedInBoxes(*this, session, "Название ZEZOR"),
            new structure::WarningLine(*this),
            grid,
            row({label(structure::warningText), stretch, button("Command6", "ВЫХОД", [this] { closeView(); })}),
        }));
        closeOnEscape();
        // The focus starts on the grid so that Enter reaches its handler at once.
        grid->setFocus();
        resize(1200, 620);
    }
};

}  // namespace

void openStoreList(Session& session) {
    const Columns columns{{"mes_0", "Месяц"},
                          {"kvart", "Квартал"},
                          {"god_0", "Год"},
                          {"data_ras", "Дата Расчета"},
                          {"lpu_name", "Наименование ЛПУ", nameWidth},
                          {"adr_poh", "Адрес почтовый", addressWidth},
                          {"lpu_cod", "Код ЛПУ"},
                          {"tfoms_0", "Tfoms_0"}};
    openModeless<SubmissionList>(session, "form_f14_pr_s", "СВЕДЕНИЯ О РАБОТЕ МЕДИЦИНСКИХ УЧРЕЖДЕНИЙ В СИСТЕМЕ ОМС",
                                 session.db.med14_s, columns);
}

void openArchiveList(Session& session) {
    const Columns columns{{"mes_0", "Месяц"},
                          {"kvart", "Кварт."},
                          {"god_0", "Год"},
                          {"lpu_name", "Наименование ЛПУ", nameWidth},
                          {"adr_poh", "Почтовый адрес", addressWidth},
                          {"lpu_cod", "Код ЛПУ"}};
    openModeless<SubmissionList>(session, "form_f14_pr_s_arx",
                                 "АРХИВ СВЕДЕНИЙ О РАБОТЕ МЕДИЦИНСКИХ УЧРЕЖДЕНИЙ В СИСТЕМЕ ОМС", session.db.med14_s_arx,
                                 columns);
}

}  // namespace ezu::browser
