/*
 * Turns the lines of a sheet into one page of the form: a scrolled grid of captions and boxes,
 * with the bed ratios below it where the sheet has them. `SheetGrid` gives each line one grid row
 * from the top down and keeps row 0 for column headings. Boxes for fields are bound to the buffer,
 * expected values to the session's `like`, and directory figures to a row handed in by the caller.
 * Ratios are asked of the panel. The form's header shares `fieldBox`.
 */
#include "f14form/windows/sheet_page.h"

#include <algorithm>

#include "db/form14_fields.h"
#include "f14form/norm_boxes.h"

namespace ezu::f14form {
namespace {

// The values serve as column numbers of the grid, from left to right. `ColumnCount` must stay
// last, since headings and stripes use it as their span.
enum GridColumn { Code, Caption, Unit, Figure, Norm, Directory, ColumnCount };

constexpr int figureWidth = 15;
constexpr int countWidth = 9;

/// Pages repeat the names of one another's boxes and of the form's own.
QString nameOnPage(int page, const QString& name) {
    // Pages count from 0 but names from 1: page 0 with "Text8" gives "Pg25.Page1.Text8".
    return QString("Pg25.Page%1.%2").arg(page + 1).arg(name);
}

/// The rows of one sheet, added from the top.
class SheetGrid {
public:
    SheetGrid(Form& form, const SheetSources& sources, int page) : form_(form), sources_(sources), page_(page) {
        grid_->setContentsMargins(4, 0, 4, 4);
        grid_->setVerticalSpacing(1);
        grid_->setColumnStretch(Caption, 1);
    }

    QGridLayout* build(const Sheet& sheet) {
        if (sheet.hasNormColumn) grid_->addWidget(bold(form_.label("        НОРМА:")), 0, Norm, Qt::AlignRight);
        for (const Line& line : sheet.lines) addLine(line);
        // The empty row after the last line takes the spare height, so a short sheet stays packed
        // at the top instead of spreading out.
        grid_->setRowStretch(row_ + 1, 1);
        addDirectoryColumn(sheet);
        return grid_;
    }

private:
    void addLine(const Line& line) {
        // `row_` is raised before its first use, so the line at index 0 stands in row 1. Headings
        // take a row as well, which keeps every line at its index plus one; `addDirectoryColumn`
        // counts on that.
        grid_->setRowMinimumHeight(++row_, form_.fontMetrics().height() * 3 / 2);
        if (line.kind == Line::Kind::Heading) {
            return grid_->addWidget(form_.heading(line.caption), row_, Code, 1, ColumnCount);
        }
        // The stripe goes in before the row's labels and boxes so that they lie over it. Odd rows
        // get one, but a heading has already returned.
        if (row_ % 2 == 1) addStripe();
        if (!line.code.isEmpty()) grid_->addWidget(bold(form_.label(line.code)), row_, Code);
        if (!line.caption.isEmpty()) grid_->addWidget(caption(line), row_, Caption);
        if (!line.unit.isEmpty()) grid_->addWidget(form_.label(line.unit), row_, Unit);
        if (!line.field.isEmpty()) grid_->addWidget(entryBox(line), row_, Figure);
        if (!line.norm) return;
        // A count is entered in the figure column, which is free because `count` sets no field.
        // For other kinds the value is only for comparison, so its box is locked and stands in the
        // norm column.
        if (line.kind == Line::Kind::Count) {
            grid_->addWidget(variableBox(*line.norm), row_, Figure);
        } else {
            grid_->addWidget(variableBox(*line.norm)->lock(), row_, Norm);
        }
    }

    /// Leads the eye from a short caption to its box.
    void addStripe() {
        auto* stripe = new QWidget;
        stripe->setBackgroundRole(QPalette::AlternateBase);
        stripe->setAutoFillBackground(true);
        grid_->addWidget(stripe, row_, Code, 1, ColumnCount);
    }

    QLabel* caption(const Line& line) {
        QLabel* caption = form_.paragraph(line.caption);
        caption->setContentsMargins(0, 2, 0, 2);
        if (line.isSubLine()) {
            // Some captions bring a part of their indent with them.
            constexpr int indent = 5;
            // Blanks already in the caption are taken off the indent: with two in front, three
            // more are added, and the text still begins five blanks in. The trimmed text is not
            // empty here, as `isSubLine` has checked.
            const auto blanks = static_cast<int>(line.caption.indexOf(line.caption.trimmed()));
            caption->setIndent(caption->fontMetrics().horizontalAdvance(' ') * (indent - blanks));
        }
        if (line.kind == Line::Kind::Norm) caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return caption;
    }

    TextBox* entryBox(const Line& line) {
        TextBox* box = fieldBox(form_, sources_.buffer, line.field);
        // The field is known to be set here, so the boxes locked by this test are those of totals.
        return line.isTyped() ? box : box->lock();
    }

    TextBox* variableBox(Like variable) {
        Binding binding = boundTo(sources_.session.like[variable], figureWidth, 2);
        binding.shape.name = normBoxOf(variable).variable;
        return form_.box(nameOnPage(page_, normBoxOf(variable).name), binding);
    }

    /// Added last, so that typing down the sheet never passes through the directory.
    void addDirectoryColumn(const Sheet& sheet) {
        const auto isRegistered = [](const Line& line) { return contains(form14::structureCounts(), line.field); };
        // The column appears only when the caller supplied a directory row and at least one line's
        // field is among the structure counts.
        if (!sources_.directoryRow || std::ranges::none_of(sheet.lines, isRegistered)) return;
        grid_->addWidget(bold(form_.label("Справочник")), 0, Directory, Qt::AlignRight);
        for (int index = 0; index < std::ssize(sheet.lines); ++index) {
            if (isRegistered(sheet.lines[index])) {
                // Index plus one is the row that `addLine` gave the line.
                grid_->addWidget(directoryBox(sheet.lines[index].field), index + 1, Directory);
            }
        }
    }

    TextBox* directoryBox(FieldName field) {
        // A copy, which the closure below then owns: the box outlives both this grid builder and
        // the caller's `sources`.
        const Record row = *sources_.directoryRow;
        Binding binding = boundTo(sources_.session.db.f14_lpu, field, [row] { return row; });
        binding.shape.name = {};  // the field's name stands for the report's own box
        TextBox* box = form_.box("f14_lpu." + field.text(), binding);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance('0') * (countWidth + 2));
        box->setToolTip("По справочнику организаций");
        return box;
    }

    Form& form_;
    const SheetSources& sources_;
    const int page_;
    QGridLayout* grid_ = new QGridLayout;
    int row_ = 0;
};

QLayout* ratioBoxes(Form& form, const NormsPanel& panel, const Ratios& ratios, int page) {
    const std::array names{"Text8", "Text9", "Text10"};
    const std::array variables{"ras_1", "ras_2", "ras_3"};
    LayoutItems items;
    // The names, variables, captions and the panel's ratios run in parallel, so the same index
    // must mean the same ratio in all four.
    for (size_t index = 0; index < names.size(); ++index) {
        // The figure is fetched from the panel whenever the closure is called, so the box keeps no
        // result of its own. `page` and `index` are copied because they end with this function.
        const auto ratio = [&panel, page, index] { return panel.ratios(page)[index]; };
        Binding binding = showingNumber(ratio, countWidth, 2);
        binding.shape.name = variables[index];
        items.insert(items.end(), {form.paragraph(ratios.captions[index]),
                                   form.box(nameOnPage(page, names[index]), binding), stretch});
    }
    return row(items);
}

}  // namespace

QWidget* sheetPage(Form& form, const SheetSources& sources, const Sheet& sheet, int page) {
    LayoutItems parts;
    if (!sheet.title.isEmpty()) parts = {form.heading(sheet.title), form.paragraph(sheet.heading)};
    // Made even for a sheet without lines, because `focusSheet` of the entry form expects a scroll
    // area on the current page.
    QScrollArea* lines = scrolling(SheetGrid(form, sources, page).build(sheet));
    // A scroll bar that came only once the lines were laid out would cover the column of the norms.
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    parts.push_back(lines);
    // The ratios stand outside the scroll area and so stay in view while the lines scroll.
    if (sheet.ratios) parts.push_back(ratioBoxes(form, sources.panel, *sheet.ratios, page));

    auto* widget = new QWidget;
    widget->setObjectName(QString("Page%1").arg(page + 1));
    widget->setLayout(column(parts));
    widget->layout()->setSpacing(3);
    widget->layout()->setContentsMargins(6, 4, 6, 4);
    return widget;
}

TextBox* fieldBox(Form& form, const Table& buffer, FieldName field) {
    // The box is named after its field with the first letter raised: "lpu_name" becomes
    // "txtLpu_name".
    const QString name = field.text();
    return form.box("txt" + name.left(1).toUpper() + name.mid(1), boundTo(buffer, field));
}

}  // namespace ezu::f14form
