/*
 * Shows a table's records as rows of a Qt table view and lets the user walk, edit and trigger
 * actions by key. The model holds a copy of the record list and refetches it only when the table's
 * revision or the wanted order changes; the view then puts the cursor back on the record it stood
 * on. Edits and cursor moves by the user go through the desktop's run(), and the form's refresh
 * calls back into reload(). The flag `reloading_` keeps cursor moves made by the code itself from
 * starting further actions.
 */
#include "platform/ui/windows/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>

#include "platform/text/failure.h"

namespace ezu {

class GridModel : public QAbstractTableModel {
public:
    GridModel(Grid* grid, Desktop& desktop, const Table& table, Columns columns, FieldList order)
        : QAbstractTableModel(grid),
          columns(std::move(columns)),
          desktop_(desktop),
          table_(table),
          order_(std::move(order)) {
        // The member, not the parameter of the same name, which has been moved from and is empty
        // by now. `shapes` gets one entry for each column, in the same order, so one column number
        // indexes both.
        for (const Column& column : this->columns) {
            table.require({column.field});
            shapes.push_back(*table.schema().find(column.field));
        }
    }

    /// False when the rows are still the same records.
    bool reload() {
        if (revision_ == table_.revision()) return false;
        revision_ = table_.revision();
        Records now = order_.empty() ? table_.records() : table_.by(order_).records();
        // A new revision with the same records in the same order needs no reset, which would cost
        // the view its cursor and selection.
        if (now == rows) return false;
        beginResetModel();
        rows = std::move(now);
        endResetModel();
        return true;
    }

    void setOrder(FieldList order) {
        order_ = std::move(order);
        revision_.reset();
    }

    /// -1 for a record that is not among the rows.
    int rowOf(const Record& record) const {
        const auto found = std::ranges::find(rows, record);
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }

    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(columns.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? columns[section].heading : QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& cell) const override {
        return QAbstractTableModel::flags(cell).setFlag(Qt::ItemIsEditable,
                                                        cell.isValid() && columns[cell.column()].editable);
    }

    QVariant data(const QModelIndex& cell, int role) const override {
        try {
            return cellData(cell, role);
        } catch (const Failure&) {
            // Painting is no action, so no box can report a damaged cell; whatever reads it next will.
            return role == Qt::DisplayRole ? "???" : QVariant();
        }
    }

    QVariant cellData(const QModelIndex& cell, int role) const {
        const Record& record = rows[cell.row()];
        const Field& shape = shapes[cell.column()];
        // A record that tests false leaves its cells blank in every role.
        if (!record) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // Editing starts from the very text that is shown, so setData() must be able to read
            // that form back.
            return shownText(record.value(shape.name), shape, desktop_.yearDigits());
        }
        if (role == Qt::TextAlignmentRole && shape.type == FieldType::Number) {
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role == Qt::ForegroundRole && textColour) return textColour(record);
        return {};
    }

    // Text that typedValue() cannot read beeps and returns false without starting an action.
    // Otherwise the record is set inside run(), and the result is whatever run() reports.
    bool setData(const QModelIndex& cell, const QVariant& typed, int) override {
        const Field& shape = shapes[cell.column()];
        const auto value = typedValue(typed.toString(), shape);
        if (!value) QApplication::beep();
        return value && desktop_.run([&] { rows[cell.row()].set(shape.name, *value); });
    }

    const Columns columns;
    std::vector<Field> shapes;
    Records rows;
    std::function<QColor(const Record&)> textColour;

private:
    // Both references must outlive the model.
    Desktop& desktop_;
    const Table& table_;
    FieldList order_;
    // The revision at which `rows` was last fetched. Empty, it equals no revision, so the first
    // reload and the one after setOrder() always fetch.
    std::optional<std::uint64_t> revision_;
};

Grid::Grid(Form& form, const QString& name, const Table& table, const Columns& columns, const FieldList& order)
    : QTableView(&form), form_(form), model_(new GridModel(this, form.desktop(), table, columns, order)) {
    setObjectName(name);
    setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // With Qt's own Tab handling on, the base class would wrap to the next row instead of leaving
    // the grid at the row's end.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    fitRows();
    // Must come before fitColumns(), which turns it off again when a column takes the room left.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    fitColumns();
    reload();
    form.onRefresh([this] { reload(); });
}

Record Grid::current() const {
    return currentIndex().isValid() ? model_->rows[currentIndex().row()] : Record();
}

void Grid::setCurrent(const Record& record) {
    // Brings in a record added since the last refresh, so that rowOf() can find it. It has to
    // precede the guard, under which reload() returns at once.
    reload();
    const QScopedValueRollback guard(reloading_, true);
    // Row -1 gives an invalid index, which clears the cursor. The column is kept, or becomes 0
    // where there was no cursor.
    setCurrentIndex(model_->index(model_->rowOf(record), std::max(currentIndex().column(), 0)));
    if (!currentIndex().isValid()) scrollToBottom();
}

void Grid::setOrder(const FieldList& order) {
    model_->setOrder(order);
    reload();
}

const Columns& Grid::columns() const {
    return model_->columns;
}

void Grid::setTextColour(const std::function<QColor(const Record&)>& colour) {
    model_->textColour = colour;
}

Grid* Grid::asList() {
    horizontalHeader()->hide();
    setColumnWidth(0, 0);  // the last column stretches
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    // The room beneath the last whole row stays blank, as the list's own.
    wholeRows_ = true;
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    return this;
}

void Grid::resizeEvent(QResizeEvent* event) {
    keepWholeRows();
    QTableView::resizeEvent(event);
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A list's own font, such as Windows gives the lists, comes as the grid is made ready to show, after it was made.
    if (event->type() == QEvent::FontChange) {
        // Row height first, since keepWholeRows() divides by it.
        fitRows();
        keepWholeRows();
    }
}

void Grid::fitRows() {
    constexpr int rowPadding = 6;
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + rowPadding);
}

void Grid::keepWholeRows() {
    if (!wholeRows_) return;
    // The header keeps a row no lower than its own font needs.
    const int row = model_->rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    // With 205 pixels of height and rows of 20, the margin is 5 and ten whole rows remain. The
    // test for 0 guards the division.
    setViewportMargins(0, 0, 0, row > 0 ? contentsRect().height() % row : 0);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    // Both Enter keys count as Return, so a handler has to be registered for Key_Return; one for
    // Key_Enter would never match.
    const int pressed = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    const auto handled = std::ranges::find(keys_, pressed, &std::pair<Qt::Key, Handler>::first);
    // Without a current cell the column is -1, so the keys also work in an empty grid. If a key
    // was registered twice, the first handler wins.
    if (handled != keys_.end() && currentIndex().column() <= 0) {
        form_.run(handled->second);
    } else if (pressed == Qt::Key_Return) {
        setCurrentIndex(moveCursor(MoveRight, Qt::NoModifier));
    } else {
        QTableView::keyPressEvent(event);
    }
}

bool Grid::focusNextPrevChild(bool next) {
    // Tab walks along the row, and leaves the grid at its end.
    const QModelIndex neighbour = currentIndex().siblingAtColumn(currentIndex().column() + (next ? 1 : -1));
    // In the last of three columns, Tab asks for column 3, which is no valid cell, and the focus
    // moves on. The same happens when a cell's editor, not the grid, has the focus.
    if (!hasFocus() || !neighbour.isValid()) return QTableView::focusNextPrevChild(next);
    setCurrentIndex(neighbour);
    return true;
}

// Starts an empty action just for the refresh that follows it. Moves made by reload() or
// setCurrent() are left out, as are those before the form is visible.
void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // An action ends with a refresh, in which the boxes that are bound to the current row follow it.
    if (!reloading_ && form_.isVisible()) form_.desktop().run([] {});
}

void Grid::reload() {
    if (reloading_) return;
    const QScopedValueRollback guard(reloading_, true);
    // Read before the model reloads, because a reset clears the current index.
    const Record shown = current();
    const int shownColumn = std::max(currentIndex().column(), 0);
    // If the record moved from row 1 to row 2, the cursor follows it there. If it is gone, the
    // cursor goes to the first row; with no rows the index is invalid and there is no cursor.
    if (model_->reload()) setCurrentIndex(model_->index(std::max(model_->rowOf(shown), 0), shownColumn));
    // Fields may have changed in records that stayed the same, for which the model signals
    // nothing.
    viewport()->update();
}

// With a '0' 8 pixels wide, a date column gets (10 + 2) * 8 = 96 pixels, and a field 60 characters
// wide is cut to 45, giving 376. A width set in the column itself is not capped, and no column
// starts narrower than its heading needs.
void Grid::fitColumns() {
    constexpr int dateWidth = 10, widest = 45, margins = 2;
    for (int i = 0; i < model_->columnCount(); ++i) {
        const Field& shape = model_->shapes[i];
        const int own = shape.type == FieldType::Date ? dateWidth : std::min(shape.width, widest);
        const int characters = columns()[i].width > 0 ? columns()[i].width : own;
        setColumnWidth(i, std::max(fontMetrics().horizontalAdvance('0') * (characters + margins),
                                   horizontalHeader()->sectionSizeHint(i)));
        if (columns()[i].takesRoomLeft) {
            // Otherwise the last column would stretch too and share the spare width with this one.
            horizontalHeader()->setStretchLastSection(false);
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
        }
    }
}

}  // namespace ezu
