/*
 * Shows the sheet of section 1 in a modeless form whose boxes are bound to the buffer
 * `f14_f_lpu_s`. Opening from a list fetches the row first; Escape brings the total up to date,
 * stores the buffer and closes the form. As there is one buffer, a second request from a list
 * raises the open form instead of loading another row.
 */
#include "structure/windows/accounting_form.h"

#include <algorithm>

#include "platform/ui/windows/form.h"
#include "structure/accounting_section.h"

namespace ezu::structure {
namespace {

const QString formName = "form_f14-f_bux_lpu";

QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

class AccountingForm : public Form {
public:
    explicit AccountingForm(Session& session)
        : Form(session.desktop, formName,
               "РАЗДЕЛ 1.  МЕДИЦИНСКИЕ ОРГАНИЗАЦИИ, УЧАСТВУЮЩИЕ В РЕАЛИЗАЦИИ ТЕРРИТОРИАЛЬНОЙ ПРОГРАММЫ ОМС(на конец "
               "отчетного периода)"),
          db_(session.db) {
        TextBox* name = box(boundTo(db_.f14_f_lpu_s, "lpu_name"));
        setLayout(column({name, scrolling(sheet()), label("ESC - Запись и выход")}));
        onKey(this, Qt::Key_Escape, [this, &session] { leave(session); });
        // Leaving goes through Escape, whose handler stores the row; a close box would offer a way
        // out that skips it.
        removeCloseBox();
        resize(1200, 690);
    }

private:
    QLayout* sheet() {
        const auto head = [this](const QString& text) { return centred(heading(text)); };
        // The first row stays empty to make room for the heading that is laid over columns 2 and 3
        // once the grid exists.
        std::vector<LayoutItems> rows{
            {},
            {stretch, head("№  стр"), head("Юридические лица, индивидуальные предприниматели"),
             head(" Обособленные структурные подразделения, входящие в состав юридического лица")},
            {head("1"), head("2"), head("3"), head("4")},
        };
        for (const AccountingLine& line : accountingLines()) {
            rows.push_back({paragraph(line.caption), centred(label(QString::asprintf("%02d", line.number))),
                            cell(line, entityColumn), cell(line, subdivisionColumn)});
        }
        QGridLayout* sheet = cells(rows);
        sheet->addWidget(head(" Число медицинских организаций, участвующих в реализации территориальной программы ОМС"),
                         0, 2, 1, 2);
        // The captions get 7 parts of the spare width against 2 for each column of figures; the
        // line numbers get no share.
        sheet->setColumnStretch(0, 7);
        for (const int figures : {2, 3}) sheet->setColumnStretch(figures, 2);
        sheet->setVerticalSpacing(3);
        return sheet;
    }

    QWidget* cell(const AccountingLine& line, int column) {
        // A crossed-out cell is a plain label without a binding, so whatever the buffer holds for
        // it passes through unedited.
        if (std::ranges::count(line.columns, column) == 0) return centred(label("Х"));
        const FieldName field = accountingCell(line.number, column);
        TextBox* figure = box(boundTo(db_.f14_f_lpu_s, field))->widen();
        // The total is computed from the summands, so typing into it is blocked.
        if (field == accountingTotal) figure->lock();
        if (contains(accountingSummands(), field)) {
            // Recomputes from the buffer, not from the boxes, and runs both when a summand is
            // clicked and when it is left.
            const Handler total = [this] { totalAccountingBuffer(db_); };
            onMousePress(figure, total);
            onLeave(figure, total);
        }
        return figure;
    }

    void leave(Session& session) {
        // Escape closes the form while the cursor may still be in a summand whose leave handler
        // has not run, so the total is made up here, before the store. The cast gives null when
        // the focus is on nothing or on another kind of widget.
        const auto* edited = dynamic_cast<TextBox*>(focusWidget());
        if (edited && contains(accountingSummands(), edited->field())) totalAccountingBuffer(db_);
        storeAccountingRow(session);
        closeView();
    }

    Database& db_;
};

}  // namespace

void editAccountingRow(Session& session, const Record& listRow) {
    if (Form* open = findOpenForm(session.desktop, formName)) {
        // Clears the minimised flag alone, so a maximised form stays maximised.
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->raise();
        // Returns before the fetch, which would empty the buffer under the open form and lose what
        // was typed; `listRow` is ignored in this case.
        return open->activateWindow();
    }
    fetchAccountingRow(session, listRow);
    openAccountingForm(session);
}

void openAccountingForm(Session& session) {
    // Fetches nothing: the form shows whatever the buffer holds at the moment.
    openModeless<AccountingForm>(session);
}

}  // namespace ezu::structure
