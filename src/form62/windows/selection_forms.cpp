/*
 * Lets the user choose organisations and start a calculation of form No. 62. The choice travels
 * through the mark field of the directory: the grids write it there and the calculation of marked
 * organisations reads it back. `DirectoryForm` clears old marks on opening and builds the search
 * box, the list and two buttons, whose actions the derived forms supply. The newer form marks with
 * Enter and also offers the groups from the settings file; the older one has marks typed in and
 * runs the older rules.
 */
#include "form62/windows/selection_forms.h"

#include <QKeyEvent>

#include "db/submissions.h"
#include "form62/calculation.h"
#include "platform/ui/windows/grid.h"
#include "platform/ui/windows/option_group.h"
#include "structure/windows/search_box.h"

namespace ezu::form62 {
namespace {

const QString caption = "Выбрать перечень ЛПУ для расчета №62 (установив + в строке)";

/// The name takes the width that the code and the mark leave, so that a long one cannot push the mark out of view on a
/// small screen.
Columns directoryColumns(bool marksAreTyped) {
    // `marksAreTyped` opens the mark column for editing; `MarkingGrid` passes false because it
    // sets the marks itself.
    return {{"lpu_cod", "Код"},
            {.field = "lpu_name", .heading = "Наименование ЛПУ", .takesRoomLeft = true},
            {.field = markField, .heading = "ОТМ", .editable = marksAreTyped}};
}

/// Enter marks in the code column and unmarks in the mark column, and then moves on as in any grid.
class MarkingGrid : public Grid {
public:
    MarkingGrid(Form& form, const Table& directory)
        : Grid(form, "Grid1", directory, directoryColumns(false), submissionKeyFields()), owner_(form) {
        setSelectionBehavior(SelectItems);  // the user must see the column before pressing Enter
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Without a current record there is nothing to mark, and the key goes straight to the base
        // class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current()) {
            const FieldName field = columns()[currentIndex().column()].field;
            // The mark is written before the base class sees the key, since that moves the cursor
            // and `current()` could then be another organisation. Enter in the name column changes
            // no mark.
            if (field == "lpu_cod") owner_.run([this] { current().set(markField, chosenMark); });
            if (field == markField) owner_.run([this] { current().clear({markField}); });
        }
        Grid::keyPressEvent(event);
    }

private:
    Form& owner_;
};

class DirectoryForm : public Form {
protected:
    DirectoryForm(Session& session, const QString& name, const QString& title)
        : Form(session.desktop, name, title), session_(session) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // The marks live in the shared directory, so without this a choice made in an earlier
        // window would silently join the next calculation. Opening either form therefore also
        // wipes marks set in the other.
        for (const Record& organisation : session.db.f14_lpu.records()) organisation.clear({markField});
    }

    /// The search box, the list, and the two calculations over it.
    QLayout* directoryPane(Grid* list, const Action& overMarked, const Action& overAll) {
        const auto search = [=, this](const QString& code, const FieldList& order) {
            structure::showNearestCode(*list, session_.db.f14_lpu, code, order);
        };
        list->setFocus();
        // The buttons' lambdas copy both actions, because the parameters are gone by the time a
        // button is pressed.
        return column({row({structure::searchBox(*this, search), stretch}), list,
                       row({button("Command15", "РАСЧЕТ ПО ЛПУ", [=, this] { overMarked(session_); }),
                            button("Command1", "ПОЛНЫЙ РАСЧЕТ", [=, this] { overAll(session_); }), stretch})});
    }

    QPushButton* exitButton() {
        return button("Command6", "ВЫХОД", [this] { closeView(); });
    }

    Session& session_;
};

class SelectionForm : public DirectoryForm {
public:
    // The groups are read once, when the form opens; a change to the settings file shows after
    // reopening. They must be loaded before `groupPane` builds its options from them.
    explicit SelectionForm(Session& session)
        : DirectoryForm(session, "rew_f62_s_tfoms", caption + "  или выбрав район"), groups_(readGroups(session.root)) {
        QLayout* directory = directoryPane(new MarkingGrid(*this, session.db.f14_lpu), calculateMarked, calculateAll);
        QHBoxLayout* panes = row({directory, groupPane()});
        // Extra width goes to the directory, whose name column takes it up, and not to the
        // options.
        panes->setStretchFactor(directory, 1);
        setLayout(column({panes, row({label("Enter в колонке «Код» — отметить, в колонке «ОТМ» — снять отметку"),
                                      stretch, exitButton()})}));
        resize(1240, 620);
    }

private:
    QLayout* groupPane() {
        constexpr int optionColumns = 2;
        QStringList captions;
        for (const Group& group : groups_) captions << group.caption;
        auto* options = new OptionGroup("Optiongroup2", "Группа организаций", captions, optionColumns);
        // Some group is chosen from the start. A value of 0 would become index -1 below, and `at`
        // would throw.
        options->setValue(1);
        // Options count from 1 and the vector from 0, so option 3 calculates `groups_[2]`. The
        // value is read when the button is pressed, and the captions must keep the order of
        // `groups_`.
        const auto calculate = [=, this] { calculateGroup(session_, groups_.at(options->value() - 1)); };
        return column({options, row({button("Command2", "РАСЧЕТ ПО №", calculate), stretch})});
    }

    const std::vector<Group> groups_;
};

// Uses the plain grid, where Enter sets no mark. The calculation compares the typed text with "+",
// so another character leaves the organisation out.
class OlderSelectionForm : public DirectoryForm {
public:
    explicit OlderSelectionForm(Session& session) : DirectoryForm(session, "rew_f62_tfoms", caption) {
        auto* list = new Grid(*this, "Grid1", session.db.f14_lpu, directoryColumns(true), submissionKeyFields());
        setLayout(
            column({directoryPane(list, calculateMarkedByOlderRules, calculateAllByOlderRules),
                    row({label("Чтобы отметить организацию, введите + в колонке «ОТМ»"), stretch, exitButton()})}));
        resize(720, 620);
    }
};

}  // namespace

void openSelection(Session& session) {
    openModeless<SelectionForm>(session);
}

void openOlderSelection(Session& session) {
    openModeless<OlderSelectionForm>(session);
}

}  // namespace ezu::form62
