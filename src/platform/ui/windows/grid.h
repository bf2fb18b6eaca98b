#pragma once

#include <QTableView>

#include "platform/ui/windows/form.h"

namespace ezu {

struct Column {
    FieldName field;
    QString heading;
    /// In characters; 0 fits the field and the heading.
    int width = 0;
    bool editable = false;
    /// The column takes the width that the others leave, so that those after it stay in view however long its texts.
    bool takesRoomLeft = false;
};
using Columns = std::vector<Column>;

class GridModel;

/// A table's records as rows. It follows the table's changes and keeps a current row of its own.
class Grid : public QTableView {
public:
    /// In the order of the fields `order`; without any, in record order.
    Grid(Form& form, const QString& name, const Table& table, const Columns& columns, const FieldList& order = {});

    /// Absent in an empty grid and past the last row.
    Record current() const;
    /// An absent record puts the grid past its last row.
    void setCurrent(const Record& record);
    /// The same records in another order; the current row stays on its record.
    void setOrder(const FieldList& order);
    const Columns& columns() const;

    /// A key that acts while the cursor stands in the first column.
    void onKey(Qt::Key key, const Handler& handler) { keys_.emplace_back(key, handler); }
    void setTextColour(const std::function<QColor(const Record&)>& colour);
    /// One column without its heading, as a list box shows it: whole rows only.
    Grid* asList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void reload();
    void fitColumns();
    /// As high as the grid's font needs.
    void fitRows();
    /// A list shows only whole rows: the room beneath the last stays blank.
    void keepWholeRows();

    Form& form_;
    GridModel* model_;
    std::vector<std::pair<Qt::Key, Handler>> keys_;
    bool reloading_ = false;
    bool wholeRows_ = false;
};

}  // namespace ezu
