/*
 * Opens the directory of organisations as a maximised list. A row key passes the session and the
 * grid's current row to a free function, and a report button passes a print layout with a row
 * filter to the directory preview. The filters read only marks stored in the directory row, so a
 * report shows what was last recorded and checks nothing anew.
 */
#include <functional>

#include "browser/full_print.h"
#include "browser/opening.h"
#include "browser/unloading.h"
#include "browser/windows/lists.h"
#include "f14form/windows/entry_form.h"
#include "structure/directory_prints.h"
#include "structure/windows/organisation_list.h"
#include "structure/windows/structure_forms.h"

namespace ezu::browser {
namespace {

// clang-format off
Columns directoryColumns() {
    return {
        {"lpu_cod", "Код ЛПУ"},     {"lpu_name", "Наименование ЛПУ", 44},
        {"sdano", "Сдано"},         {"ohib_0", "Ошибки"},
        {"mes_0", "Месяц"},         {"kvart", "Кварт."},      {"god_0", "Год"}, {"data_ras", "Дата Расчета"},
        {"adr_poh", "Адрес", 36},   {"tfoms_0", "Tfoms_0"},   {"tfoms_par", "Tfoms_par"},
        {"lpu_par", "Lpu_par"},     {"prim_0", "Прим.", 20},
        {"sn_0", "Sn_0"},           {"tn_0", "Tn_0"},         {"cn_0", "Cn_0"},
    };
}
// clang-format on

Decimal errorCount(const Record& row) {
    return Decimal::leadingNumber(row.text("ohib_0"));
}

bool hasErrors(const Record& row) {
    return errorCount(row) > 0;
}

/// One that was never checked has none either.
bool hasNoErrors(const Record& row) {
    return errorCount(row).isZero();
}

// Only an exact "+" counts; a blank or another mark does not, so this test and its negation split
// the directory between two reports with no row in both.
bool hasSubmitted(const Record& row) {
    return row.text("sdano") == "+";
}

void reviewSubmission(Session& session, const Record& row) {
    // The identity needs its name: an unnamed temporary would be destroyed before
    // prepareSubmission runs, while this one lasts until the function returns.
    const BorrowedIdentity identity(session);
    if (prepareSubmission(session, row)) f14form::openEntryForm(session, f14form::EntryForm::form25_n);
}

class DirectoryList : public structure::OrganisationList {
public:
    explicit DirectoryList(Session& session)
        : OrganisationList(session, "form_f14_pr", "СВЕДЕНИЯ О РАБОТЕ МЕДИЦИНСКИХ УЧРЕЖДЕНИЙ В СИСТЕМЕ ОМС",
                           session.db.f14_lpu, directoryColumns()) {
        onRowKey(Qt::Key_Return, reviewSubmission);
        onRowKey(Qt::Key_F3, previewSubmission);
        onRowKey(Qt::Key_F4, structure::compareStructure);
        onRowKey(Qt::Key_F5, chooseFolderAndUnload);
        followStatus();
        const LayoutItems reports{
            printButton("Command4", "Отчет на ОШИБКИ", "prot_otr_oh0", hasErrors),
            printButton("Command5", "Отчет без ОШИБОК", "prot_otr_oh1", hasNoErrors),
            printButton("Command7", "Отчет НЕСДАЛИ ", "prot_ns_sbod", std::not_fn(hasSubmitted)),
            printButton("Command8", "Отчет СДАЛИ:", "prot_ns", hasSubmitted),
            printButton("Command9", "Поиск по Ошибкам:", "prot_ns", hasSubmitted),
        };
        const LayoutItems statuses{
            statusButton("Command1"),
            button("Command2", "ПЕЧАТЬ СТАТУСА", [this] { structure::previewStatuses(session_); }),
            button("Command3", "ПЕЧАТЬ СТРУКТУРЫ", [this] { structure::previewStructures(session_); }),
        };
        // These hints are plain text: a key changed in the calls above has to be changed here too.
        arrange({"ESC - Выход", "Enter - Просмотр ЛПУ", "F3  - Печать ЛПУ", "F4  - Структура ЛПУ",
                 "F5  - copy на диск ЛПУ"},
                {reports, statuses});
        removeCloseBox();
        openMaximised();
    }

private:
    // The row is looked up at each key press, not when the key is registered, so the action gets
    // the row current at that moment.
    void onRowKey(Qt::Key key, void (*action)(Session&, const Record&)) {
        grid_->onKey(key, [this, action] { action(session_, grid_->current()); });
    }

    QPushButton* printButton(const QString& name, const QString& caption, const QString& layout,
                             const RecordFilter& listed) {
        // The layout and the filter are copied into the closure, since the references may be to
        // temporaries that are gone when the button is pressed.
        return button(name, caption, [=, this] { structure::previewDirectory(session_, layout, listed); });
    }

    /// Past the last code the keys would have no organisation to act on.
    void search(const QString& code, const FieldList& order) override {
        OrganisationList::search(code, order);
        // Read in the order of the search, so that the last row here is the last in that order.
        // With codes 01 to 40, a search for 99 that leaves no current row ends on 40; an empty
        // directory stays without one.
        const Records rows = session_.db.f14_lpu.by(order).records();
        if (!grid_->current() && !rows.empty()) grid_->setCurrent(rows.back());
    }
};

}  // namespace

void openOrganisationList(Session& session) {
    openModeless<DirectoryList>(session);
}

}  // namespace ezu::browser
