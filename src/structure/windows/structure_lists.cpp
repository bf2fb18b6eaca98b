#include "structure/windows/structure_lists.h"

#include <optional>

#include "structure/accounting_section.h"
#include "structure/directory_prints.h"
#include "structure/structure_lines.h"
#include "structure/windows/accounting_form.h"
#include "structure/windows/organisation_list.h"
#include "structure/windows/search_box.h"
#include "structure/windows/structure_forms.h"
#include "structure/windows/warning_line.h"

namespace ezu::structure {
namespace {

constexpr int nameWidth = 40, countWidth = 5;

Columns structureColumns() {
    Columns columns{{"lpu_cod", "Код ЛПУ"}, {"lpu_name", "Наименование ЛПУ", nameWidth}};
    for (const StructureLine& line : structureLines()) columns.push_back({line.count, line.number, countWidth});
    return columns;
}

Columns accountingColumns() {
    Columns columns{{"lpu_cod", "Код"}, {"lpu_name", "Наименование ЛПУ", nameWidth}};
    for (const AccountingLine& line : accountingLines()) {
        for (const int column : line.columns) {
            const QString heading = QString::asprintf("%02d_%d", line.number, column);
            columns.push_back({accountingCell(line.number, column), heading, countWidth});
        }
    }
    return columns;
}

/// A list with the buttons of status and structure.
class CountsList : public OrganisationList {
protected:
    CountsList(Session& session, const QString& name, const QString& caption, const Table& organisations,
               const Columns& columns)
        : OrganisationList(session, name, caption, organisations, columns) {}

    /// Without `printStructure` its button is left out.
    void arrangeWith(const Action& printStructure) {
        LayoutItems buttons{statusButton("Command1"),
                            button("Command2", "ПЕЧАТЬ СТАТУСА", [this] { previewStatuses(session_); })};
        if (printStructure) {
            buttons.push_back(button("Command3", "ПЕЧАТЬ СТРУКТУРЫ", [=, this] { printStructure(session_); }));
        }
        arrange({"ESC - Выход", "Enter - Просмотр ЛПУ", warningText}, {buttons});
    }
};

class StructureList : public CountsList {
public:
    StructureList(Session& session, const QString& name, const Action& printStructure)
        : CountsList(session, name, "СВЕДЕНИЯ О РАБОТЕ МЕДИЦИНСКИХ УЧРЕЖДЕНИЙ В СИСТЕМЕ ОМС--->  СТРУКТУРА МО",
                     session.db.f14_lpu, structureColumns()) {
        grid_->onKey(Qt::Key_Return, [this] { editStructure(session_, grid_->current()); });
        followStatus();
        arrangeWith(printStructure);
    }
};

class AccountingList : public CountsList {
public:
    explicit AccountingList(Session& session)
        : CountsList(session, "form_f14_bux_statys_0",
                     "МЕДИЦИНСКИЕ ОРГАНИЗАЦИИ, УЧАСТВУЮЩИЕ В РЕАЛИЗАЦИИ ТЕРРИТОРИАЛЬНОЙ ПРОГРАММЫ ОМС",
                     session.db.f14_f_lpu, accountingColumns()) {
        grid_->onKey(Qt::Key_Return, [this] {
            searched_.reset();
            editAccountingRow(session_, grid_->current());
        });
        onRowChosen([this] { searched_.reset(); });
        arrangeWith([this](Session& running) {
            searched_.reset();
            previewAccountingSection(running);
        });
    }

private:
    /// The search finds the directory's row, on which "СТАТУС ЛПУ" acts. The grid goes to the same code in the
    /// accounting table, which has the one order by code, so that the search is seen to have worked.
    void search(const QString& code, const FieldList& order) override {
        CountsList::search(code, codeOrder());
        searched_ = nearestCode(session_.db.f14_lpu, code, order);
    }

    Record chosenRow() const override { return searched_.value_or(grid_->current()); }

    /// The directory's row that the last search found, which the grid may lack; forgotten once the grid is used or
    /// printed.
    std::optional<Record> searched_;
};

}  // namespace

void openStructureList(Session& session) {
    openModeless<StructureList>(session, "form_f14_pr_statys_0", previewStructures);
}

void openOlderStructureList(Session& session) {
    openModeless<StructureList>(session, "form_f14_pr_statys", Action());
}

void openAccountingList(Session& session) {
    openModeless<AccountingList>(session);
}

}  // namespace ezu::structure
