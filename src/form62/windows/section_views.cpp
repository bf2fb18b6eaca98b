/*
 * Builds the windows for sections 1, 2 and 7 from a `Section` description, so one grid routine
 * serves them all. `SectionView` lays out headings, captions and a bound text box for each line
 * and column, and a derived class calls `arrange` from its own constructor with the controls for
 * the foot. The boxes ask `shownRecord` which row they show: the table's first, or the record
 * bar's current one in the section 1 view. That view holds its boxes until correction begins,
 * while the others leave theirs open.
 */
#include "form62/windows/section_views.h"

#include <algorithm>

#include "checks/error_list.h"
#include "f14form/printing.h"
#include "form62/quick_exit.h"
#include "form62/sections.h"
#include "platform/ui/windows/form.h"
#include "platform/ui/windows/record_bar.h"

namespace ezu::form62 {
namespace {

class SectionView : public Form {
protected:
    // The base class reads the title before the section is moved into `section_`. `section_` must
    // stay declared before `table_`, which is initialised from it.
    SectionView(Session& session, const QString& name, Section section)
        : Form(session.desktop, name, section.title), section_(std::move(section)), table_(session.db.*section_.table) {
        closeOnEscape();
    }

    /// "ВЫХОД" ends the row of `controls`.
    void arrange(const LayoutItems& controls) {
        // Belongs in the constructor of the derived class, not of this one: the boxes call the
        // virtual `shownRecord`, and an override is not reached until the derived part is under
        // construction.
        constexpr int frameWidth = 60, frameHeight = 150;
        QGridLayout* grid = sectionGrid();
        QHBoxLayout* foot = row(controls);
        foot->addStretch();
        foot->addWidget(button("Command2", "ВЫХОД", [this] { closeView(); }));
        setLayout(column({heading(section_.title), scrolling(grid), foot}));
        resize(grid->minimumSize() + QSize(frameWidth, frameHeight));
    }

    virtual Record shownRecord() const { return table_.first(); }

    const Section section_;
    const Table& table_;
    // Line by line and, within a line, column by column, so the front one is the top left figure.
    std::vector<TextBox*> boxes_;

private:
    enum GridColumn { CaptionColumn, NumberColumn, UnitColumn, FirstFigureColumn };
    enum GridRow { CommonHeadingRow, HeadingRow, FirstLineRow };

    QGridLayout* sectionGrid() {
        auto* grid = new QGridLayout;
        addHeadings(*grid);
        const int lines = static_cast<int>(section_.lines.size());
        for (int index = 0; index < lines; ++index) addLine(*grid, index);
        grid->setColumnStretch(CaptionColumn, 1);
        // An empty row below the last line takes the spare height, so the lines stay together at
        // the top.
        grid->setRowStretch(FirstLineRow + lines, 1);
        return grid;
    }

    void addHeadings(QGridLayout& grid) {
        if (!section_.columnsHeading.isEmpty()) {
            // A column span of -1 reaches to the right edge of the grid, however many columns the
            // section has.
            grid.addWidget(bold(label(section_.columnsHeading)), CommonHeadingRow, FirstFigureColumn, 1, -1,
                           Qt::AlignCenter);
        }
        grid.addWidget(centred(section_.linesHeading), HeadingRow, CaptionColumn);
        grid.addWidget(centred("№ стр."), HeadingRow, NumberColumn);
        int x = FirstFigureColumn;
        for (const Section::Column& figures : section_.columns)
            grid.addWidget(centred(figures.caption), HeadingRow, x++);
    }

    void addLine(QGridLayout& grid, int index) {
        const Section::Line& line = section_.lines[index];
        const int y = FirstLineRow + index;
        // A line without a caption gets no label, since the block from above already covers its
        // cell.
        if (!line.caption.isEmpty()) grid.addWidget(lineCaption(line), y, CaptionColumn, blockHeight(index), 1);
        grid.addWidget(centred(QString::asprintf("%02d", line.number)), y, NumberColumn);
        if (!line.unit.isEmpty()) grid.addWidget(label(line.unit), y, UnitColumn);
        int x = FirstFigureColumn;
        for (const Section::Column& figures : section_.columns) {
            const FieldName field = section_.cell(line.number, figures.number);
            // The binding asks for the record through a function instead of keeping one, so the
            // boxes can follow the record bar.
            const Binding binding = boundTo(table_, field, [this] { return shownRecord(); });
            // The leading "r" of the field gives way to "txtR": `r05_15` becomes `txtR05_15`.
            boxes_.push_back(box("txtR" + field.text().mid(1), binding)->widen());
            grid.addWidget(boxes_.back(), y, x++);
        }
    }

    /// How many lines share the caption of this one.
    int blockHeight(int index) const {
        // Captions "A", "", "", "B" give 3 for index 0 and 1 for index 3. The search begins after
        // the line itself, and the last block runs to the end of the list.
        const auto first = section_.lines.begin() + index;
        const auto hasCaption = [](const Section::Line& line) { return !line.caption.isEmpty(); };
        return static_cast<int>(std::find_if(first + 1, section_.lines.end(), hasCaption) - first);
    }

    /// The captions get the room that the columns of figures leave. The frame shows which lines one belongs to.
    QLabel* lineCaption(const Section::Line& line) {
        constexpr int fewColumns = 3, wide = 440, narrow = 156;
        QLabel* caption = paragraph(line.caption);
        caption->setFrameShape(QFrame::StyledPanel);
        // Up to three columns of figures leave room for a 440 pixel caption; with four or more it
        // gets 156.
        caption->setMinimumWidth(std::ssize(section_.columns) <= fewColumns ? wide : narrow);
        return caption;
    }

    QLabel* centred(const QString& text) {
        QLabel* caption = paragraph(text);
        caption->setAlignment(Qt::AlignCenter);
        return caption;
    }
};

class OrganisationsView : public SectionView {
public:
    explicit OrganisationsView(Session& session)
        : SectionView(session, "form_f62_r1", organisationsSection()),
          bar_(new RecordBar(*this, table_,
                             {.print = [&session] { f14form::printEightSheetSummary(session); },
                              .exit = [this, &session] { leave(session); },
                              .edit = [this] { beginCorrection(); }})) {
        // `bar_` is set by now, which `shownRecord` needs, and the boxes do not exist until
        // `arrange` has run, so they are held after it.
        arrange({bar_});
        for (TextBox* figure : boxes_) figure->hold(true);
    }

private:
    Record shownRecord() const override { return bar_->current(); }

    void beginCorrection() {
        // Releases all boxes at once; nothing here holds them again while the window is open.
        for (TextBox* figure : boxes_) figure->hold(false);
        boxes_.front()->setFocus();
    }

    // `leaveQuickly` may ask the program to end or do nothing; the window closes in either case.
    void leave(Session& session) {
        leaveQuickly(session);
        closeView();
    }

    RecordBar* const bar_;
};

// Its boxes are not held, so the figures can be changed from the start; hence the warning at the
// foot. It has no record bar and shows the table's first record.
class OrganisationsCorrection : public SectionView {
public:
    explicit OrganisationsCorrection(Session& session) : SectionView(session, "form_f62_r1_k", organisationsSection()) {
        QLabel* warning = bold(label("  ВНИМАНИЕ !    КОРРЕКТИРОВКА -БУДУТ ПРОВЕДЕНЫ ИЗМЕНЕНИЯ В БД."));
        warning->setStyleSheet("color: darkred");
        arrange({warning});
    }
};

/// Its "ПЕЧАТЬ" gives the error list; form No. 62 itself is printed from the panel.
class MoneyView : public SectionView {
public:
    MoneyView(Session& session, const QString& name, Section section) : SectionView(session, name, std::move(section)) {
        arrange({button("Command3", "ПЕЧАТЬ", [&session] { checks::printErrorList(session); })});
    }
};

}  // namespace

void viewOrganisations(Session& session) {
    openModeless<OrganisationsView>(session);
}

void correctOrganisations(Session& session) {
    openModeless<OrganisationsCorrection>(session);
}

void viewCare(Session& session) {
    openModeless<MoneyView>(session, "form_f62_r2", careSection());
}

void viewExpenses(Session& session) {
    openModeless<MoneyView>(session, "form_f62_r7", expensesSection());
}

}  // namespace ezu::form62
