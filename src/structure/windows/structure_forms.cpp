/*
 * Shows the counts held in the buffer `f14_med_str`, line by line, in three kinds of modal form:
 * for editing, for the older layout and for comparison. `editStructure` and `compareStructure`
 * first have the buffer filled from a directory row, whereas the plain open functions take it as
 * it stands. The base class lays out the sheet, and each subclass passes it a function that yields
 * the boxes of a line and decides what Esc does.
 */
#include "structure/windows/structure_forms.h"

#include "checks/windows/error_list_form.h"
#include "db/directory.h"
#include "platform/ui/windows/form.h"
#include "structure/structure_buffer.h"
#include "structure/structure_lines.h"

namespace ezu::structure {
namespace {

/// The name of the organisation that the buffer's code stands for, which is the one a form writes to.
QString organisationName(const Database& db) {
    constexpr int longest = 54;
    const Record buffer = db.f14_med_str.first();
    const Record row = findOrganisation(db, buffer.text("lpu_cod"));
    // If the directory has no row with this code, the name in the buffer itself is shown.
    return (row ? row : buffer).text("lpu_name").left(longest);
}

/// The name and the 25 lines. The forms differ in the boxes of a line and in what Esc does.
class StructureForm : public Form {
protected:
    StructureForm(Session& session, const QString& name)
        : Form(session.desktop, name, "СТРУКТУРА  ЛПУ(лечебного учреждения Велигорской области)"), db_(session.db) {
        // With no close box, the title bar offers no way round what the subclass does on Esc.
        removeCloseBox();
        openMaximised();
    }

    // A subclass calls this from its constructor. `boxesOf` runs once for each line and may return
    // nothing, in which case the line still shows its number and caption.
    void arrange(const QStringList& boxHeadings, const std::function<LayoutItems(const StructureLine&)>& boxesOf,
                 const LayoutItems& footer) {
        constexpr int nameWidth = 54;
        std::vector<LayoutItems> rows;
        for (const StructureLine& line : structureLines()) {
            if (!line.section.isEmpty()) {
                // The three items take the places of a line's number, caption and unit, so the box
                // headings that follow stand over the boxes: "НОРМА" over the first and "Л П У"
                // over the second.
                rows.push_back({stretch, heading(line.section), stretch});
                for (const QString& text : boxHeadings) rows.back().push_back(bold(label(text)));
            }
            rows.push_back({bold(label(line.number)), paragraph(line.caption), label("единица")});
            for (const LayoutItem& item : boxesOf(line)) rows.back().push_back(item);
        }
        QGridLayout* sheet = cells(rows);
        // Column 1 holds the captions, which take the spare width.
        sheet->setColumnStretch(1, 1);
        sheet->setHorizontalSpacing(fontMetrics().height());
        // The lambda looks the name up from the buffer whenever the box asks, so nothing is copied
        // here.
        setLayout(column({box("namelpu", showingText([this] { return organisationName(db_); }, nameWidth)),
                          scrolling(sheet), row(footer)}));
    }

    TextBox* countBox(FieldName field) { return box(boundTo(db_.f14_med_str, field)); }

    /// Typing replaces the first count, as it does any that the cursor is moved to.
    void placeCursor() override {
        // The box is found by the name of its field, so each form must give the first line a count
        // box. In the comparison that box is locked, and the cursor is left alone.
        auto* first = findChild<QLineEdit*>(structureLines().front().count.text());
        if (first->isReadOnly()) return;
        first->setFocus();
        first->selectAll();
    }

private:
    Database& db_;
};

class EditForm : public StructureForm {
public:
    EditForm(Session& session, const QString& name) : StructureForm(session, name) {
        arrange({}, [this](const StructureLine& line) { return LayoutItems{countBox(line.count)}; },
                {label("ESC - Запись и выход")});
        // The buffer is stored before the form closes; this is the one exit that the form sets up.
        onKey(this, Qt::Key_Escape, [this, &session] {
            storeStructure(session);
            closeView();
        });
    }
};

class OlderForm : public StructureForm {
public:
    explicit OlderForm(Session& session) : StructureForm(session, "stryk_lpu_f14_tfoms_st") {
        const auto boxesOf = [this](const StructureLine& line) {
            // The numbers are compared as text, character by character, so they need two digits:
            // "07" comes before "63", but "7" would come after it.
            return line.number <= "63" ? LayoutItems{countBox(line.count)} : LayoutItems{};
        };
        arrange({}, boxesOf, {label("ESC - Выход")});
        closeOnEscape();
    }
};

class ComparisonForm : public StructureForm {
public:
    explicit ComparisonForm(Session& session) : StructureForm(session, "stryk_lpu_f14_tfoms_n") {
        const auto boxesOf = [this](const StructureLine& line) {
            // The order of the two boxes has to match the headings given to `arrange`. Both are
            // locked, because the form only compares.
            return LayoutItems{countBox(line.count)->lock(), countBox(line.reported)->lock()};
        };
        QPushButton* errors = button("Command1", "ПРОСМОТР ОШИБОК", [&session] { checks::openErrorList(session); });
        // Closes at once, without the check that Esc makes.
        QPushButton* leave = button("Command2", "Авар.выход", [this] { closeView(); });
        leave->setToolTip("Аварийный выход с сохранением с ошибками ");
        arrange({"НОРМА", "Л П У"}, boxesOf, {label("ESC - Проверка с Выходом"), stretch, errors, leave});
        onKey(this, Qt::Key_Escape, [this, &session] {
            // When the check returns false the form stays open, and the user can look at the
            // errors or leave by the button.
            if (checkReportedCounts(session)) closeView();
        });
    }
};

}  // namespace

// Nothing opens when the row could not be fetched into the buffer.
void editStructure(Session& session, const Record& directoryRow) {
    if (fetchStructure(session, directoryRow)) openStructureForm(session);
}

// The reported counts go into the buffer that `fetchStructure` has just filled, so the order
// matters, and both sets must be there before the form opens.
void compareStructure(Session& session, const Record& directoryRow) {
    if (!fetchStructure(session, directoryRow)) return;
    addReportedCounts(session);
    openStructureComparison(session);
}

void openStructureForm(Session& session) {
    openModal<EditForm>(session, "stryk_lpu_f14_tfoms");
}

void openAccountingStructureForm(Session& session) {
    openModal<EditForm>(session, "stryk_lpu_f14bux_tfoms");
}

void openOlderStructureForm(Session& session) {
    // The form is a temporary that is destroyed at the end of the statement, so it lives just as
    // long as `showModal` runs.
    OlderForm(session).showModal();
}

void openStructureComparison(Session& session) {
    ComparisonForm(session).showModal();
}

}  // namespace ezu::structure
