/*
 * Turns the names in a script into widgets of a form and works them with simulated mouse and key
 * events. reach looks a control up in several ways, from the plainest name to a dotted path, and
 * opens the page it lies on; type, click, pressKey and chooseRow then act on what it returned. A
 * name that finds nothing throws Unknown, while input the control cannot take throws Ignored, and
 * callers treat the two differently. describeControls reads the same widgets back as JSON.
 */
#include "drive/controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <map>

#include "platform/ui/windows/grid.h"
#include "platform/ui/windows/option_group.h"
#include "platform/ui/windows/pages.h"

namespace ezu::drive {
namespace {

// Looked up by exact spelling, unlike control names: "enter" is not a key.
const std::map<QString, Qt::Key> keys{
    {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
    {"F3", Qt::Key_F3},        {"F4", Qt::Key_F4},      {"F5", Qt::Key_F5},
};

bool hasName(const QWidget* control, const QString& name) {
    return control->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

// Goes through all descendants and sorts them by dynamic_cast, which also works for a class
// without Q_OBJECT, where findChildren<Control*> would not. The order of findChildren is kept, and
// firstMatch and chooseRow depend on it.
template <class Control>
std::vector<Control*> controlsOf(const QWidget& form) {
    std::vector<Control*> controls;
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<Control*>(child)) controls.push_back(control);
    }
    return controls;
}

/// The page frame that holds the control, and the page's place in it.
std::pair<QTabWidget*, int> pageOf(const QWidget* control) {
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a page is the widget whose
    // parent is a stack and whose grandparent is the frame. The climb stops at the nearest such
    // frame. A control on no page gives a null frame and -1.
    for (auto* page = const_cast<QWidget*>(control); page->parentWidget(); page = page->parentWidget()) {
        if (!qobject_cast<QStackedWidget*>(page->parentWidget())) continue;
        if (auto* frame = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())) {
            return {frame, frame->indexOf(page)};
        }
    }
    return {nullptr, -1};
}

void clickTab(QTabWidget* frame, int index) {
    QTest::mouseClick(frame->tabBar(), Qt::LeftButton, {}, frame->tabBar()->tabRect(index).center());
    // The page is set directly only if the tab is not wholly within the bar. A tab in plain reach
    // that ignores the click, as a disabled one does, stays closed.
    if (frame->currentIndex() != index && !frame->tabBar()->rect().contains(frame->tabBar()->tabRect(index))) {
        frame->setCurrentIndex(index);  // scrolled out of the mouse's reach
    }
}

/// Where pages repeat a name, the control on the page in view is meant.
QWidget* firstMatch(Form& form, const std::function<bool(QWidget*)>& matches) {
    // The first hidden match is kept as a fallback, so a control on a page at the back can still
    // be found and reach can open its page.
    QWidget* hidden = nullptr;
    for (QWidget* control : controlsOf<QWidget>(form)) {
        if (!matches(control)) continue;
        if (control->isVisible()) return control;
        if (!hidden) hidden = control;
    }
    return hidden;
}

// With no current cell the sibling is invalid too, so an empty grid is left without a current
// cell.
Grid* moveToColumn(Grid* grid, int column) {
    grid->setCurrentIndex(grid->currentIndex().siblingAtColumn(column));
    return grid;
}

// Finding a column also makes it the current one, which is how type and click later know which
// cell is meant. The first grid with such a column wins.
QWidget* findColumn(Form& form, const QString& name) {
    static const QRegularExpression numbered(R"((?:^|\.)Column(\d+))", QRegularExpression::CaseInsensitiveOption);
    // "Column3" means the third column, index 2. A name of another form captures nothing and gives
    // 0, which no i + 1 equals.
    const int number = numbered.match(name).captured(1).toInt();
    for (Grid* grid : controlsOf<Grid>(form)) {
        for (int i = 0; i < std::ssize(grid->columns()); ++i) {
            if (i + 1 == number || grid->columns()[i].field == FieldName(name)) return moveToColumn(grid, i);
        }
    }
    return nullptr;
}

// The order decides between equal names: the form itself, an object name, the field of a text box,
// a grid column, and last an object name that ends in ".name". Moving the column step up would
// shift a grid's current cell even where a text box shows that field.
QWidget* find(Form& form, const QString& name) {
    const auto isNamed = [&](QWidget* control) { return hasName(control, name); };
    const auto showsField = [&](QWidget* control) {
        const auto* box = dynamic_cast<TextBox*>(control);
        return box && !box->field().isEmpty() && box->field() == FieldName(name);
    };
    const auto isMemberNamed = [&](QWidget* control) {
        return control->objectName().endsWith('.' + name, Qt::CaseInsensitive);
    };
    // Widgets without an object name would otherwise match an empty name. findOnPage also relies
    // on this null when its pattern does not match.
    if (name.isEmpty()) return nullptr;
    if (isNamed(&form)) return &form;
    if (QWidget* control = firstMatch(form, isNamed)) return control;
    if (QWidget* control = firstMatch(form, showsField)) return control;
    if (QWidget* control = findColumn(form, name)) return control;
    return firstMatch(form, isMemberNamed);
}

/// "Pg25.Page2.Text7": a page frame and its page only say where to look.
QWidget* findOnPage(Form& form, const QString& path) {
    static const QRegularExpression onPage(R"(^(\w+)\.Page(\d+)(?:\.(.+))?$)",
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = onPage.match(path);
    auto* frame = qobject_cast<QTabWidget*>(find(form, match.captured(1)));
    // Pages are numbered from 1 in scripts: "Pg25.Page2" is widget(1).
    const int index = match.captured(2).toInt() - 1;
    if (!frame || !frame->widget(index)) return nullptr;
    // The page is opened before the search, so that firstMatch sees its controls as visible and
    // prefers them to namesakes on other pages.
    if (frame->currentIndex() != index) clickTab(frame, index);
    return match.captured(3).isEmpty() ? frame->widget(index) : find(form, match.captured(3));
}

/// "BUTTONSET1.cmdPrint", "Page3.txtStom_222": a control named after the widget that holds it.
QWidget* findInHolder(Form& form, const QString& path) {
    // Everything before the last dot names the holder, so "A.B.cmdPrint" looks for cmdPrint inside
    // "A.B". The holder may itself be found by any of the ways in find.
    const QWidget* holder = find(form, path.section('.', 0, -2));
    if (!holder) return nullptr;
    return firstMatch(form, [&](QWidget* control) {
        return holder->isAncestorOf(control) && hasName(control, path.section('.', -1));
    });
}

// Replaces the old text: select all, delete, then one key event per character. The character is
// sent as text along with its key, so Cyrillic letters arrive as well, which QTest's char
// overloads cannot carry.
void typeKeys(QWidget* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar character : text) {
        if (!box->hasFocus()) break;  // a full box has moved the cursor on
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, box, key, QString(character), Qt::NoModifier);
    }
}

void typeIntoGrid(Grid* grid, const QString& name, const QString& text) {
    const Columns& columns = grid->columns();
    const auto editable = std::ranges::find_if(columns, &Column::editable);
    // A current cell that can be edited is kept; otherwise the first editable column of the same
    // row is taken. A grid reached through a column's name stays in that column.
    if (hasName(grid, name) && editable != columns.end() && !(grid->currentIndex().flags() & Qt::ItemIsEditable)) {
        moveToColumn(grid, static_cast<int>(editable - columns.begin()));
    }
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 opens an editor only in an editable cell, so no editor means there was nowhere to type.
    // Return afterwards commits the text.
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    if (!editor) throw Ignored{name + " takes no text"};
    typeKeys(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void describeGrid(const Grid& grid, QJsonObject& entry) {
    const QAbstractItemModel& model = *grid.model();
    QStringList headings, lines;
    QJsonArray rows;
    for (const Column& column : grid.columns()) headings << column.heading;
    for (int y = 0; y < model.rowCount(); ++y) {
        QStringList texts;
        for (int x = 0; x < model.columnCount(); ++x) texts << model.index(y, x).data().toString();
        rows << QJsonArray::fromStringList(texts);
        lines << texts.join('\t');
    }
    entry["kind"] = grid.horizontalHeader()->isHidden() ? "list" : "grid";
    entry["text"] = lines.join('\n');
    entry["headings"] = QJsonArray::fromStringList(headings);
    entry["rows"] = rows;
    // Counted from 1 like the row command; 0 means there is no current row.
    entry["row"] = grid.currentIndex().row() + 1;
}

/// Empty for a widget that only holds or frames others.
QJsonObject describe(const QWidget* control) {
    QJsonObject entry;
    const auto as = [&](const char* kind, const QString& text) {
        entry["kind"] = kind;
        entry["text"] = text;
    };
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        // Skips unnamed buttons and those a tab bar makes for itself, such as its scroll arrows.
        if (button->objectName().isEmpty() || qobject_cast<QTabBar*>(button->parent())) return {};
        const char* checkable = qobject_cast<const QRadioButton*>(button) ? "option" : "check";
        as(button->isCheckable() ? checkable : "button", button->text().remove('&'));
        if (button->isCheckable()) entry["checked"] = button->isChecked();
    } else if (const auto* box = dynamic_cast<const TextBox*>(control)) {
        // displayText is what the screen shows, so a password appears as its mask characters.
        as("box", box->displayText());
        entry["readOnly"] = box->isReadOnly();
        if (box->echoMode() == QLineEdit::Password) entry["password"] = true;
        if (!box->field().isEmpty()) entry["field"] = box->field().text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        as("label", label->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        as("group", group->title());
    } else if (const auto* grid = dynamic_cast<const Grid*>(control)) {
        describeGrid(*grid, entry);
    } else if (const auto* frame = qobject_cast<const QTabWidget*>(control)) {
        QStringList tabs;
        for (int i = 0; i < frame->count(); ++i) tabs << frame->tabText(i);
        as("pages", frame->tabText(frame->currentIndex()));
        entry["tabs"] = QJsonArray::fromStringList(tabs);
    }
    return entry;
}

}  // namespace

// Whole names are tried before dotted paths, so a control whose object name contains dots is not
// taken apart.
QWidget* reach(Form& form, const QString& name) {
    QWidget* control = find(form, name);
    if (!control) control = findOnPage(form, name);
    if (!control && name.contains('.')) control = findInHolder(form, name);
    if (!control) throw Unknown{"control " + name};
    if (const auto [frame, index] = pageOf(control); frame && frame->currentIndex() != index) clickTab(frame, index);
    return control;
}

void type(QWidget* control, const QString& name, const QString& text) {
    auto* grid = dynamic_cast<Grid*>(control);
    // A blank would press a button.
    if (!grid && !qobject_cast<QLineEdit*>(control)) throw Ignored{name + " takes no text"};
    // Focus must come first, because typeKeys stops at the first character once the box lacks it.
    control->setFocus();
    if (grid) return typeIntoGrid(grid, name, text);
    typeKeys(control, text);
    // Losing the focus makes a QLineEdit emit editingFinished, as when a user moves on.
    control->clearFocus();
}

void click(QWidget* control) {
    QPoint point = control->rect().center();
    if (auto* grid = dynamic_cast<Grid*>(control)) {
        // visualRect is in viewport coordinates, so the click must go to the viewport and not to
        // the grid.
        point = grid->visualRect(grid->currentIndex()).center();
        control = grid->viewport();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable()) {
        // A check box or option reacts on its mark and label, not on the empty space beside them.
        // The centre of a wide control could miss both, so the click goes to the middle of the
        // mark.
        point.setX(button->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2);
    }
    QTest::mouseClick(control, Qt::LeftButton, {}, point);
}

bool isKey(const QString& name) {
    return keys.contains(name);
}

void pressKey(QWidget* control, const QString& key) {
    if (!isKey(key)) throw Unknown{"key " + key};
    // A form passes the key to whichever of its widgets has the focus, and takes it itself if none
    // has.
    if (control->isWindow() && control->focusWidget()) control = control->focusWidget();
    control->setFocus();
    QTest::keyClick(control, keys.at(key));
}

void chooseRow(QWidget* control, const QString& name, int number) {
    const Ignored noSuchRow{QString("%1 has no row %2").arg(name).arg(number)};
    if (auto* options = dynamic_cast<OptionGroup*>(control)) {
        // Options are numbered from 1 in child order, which need not be their order on the screen.
        const auto buttons = controlsOf<QRadioButton>(*options);
        if (number < 1 || number > std::ssize(buttons)) throw noSuchRow;
        return click(buttons[number - 1]);
    }
    auto* grid = dynamic_cast<Grid*>(control);
    if (!grid) throw Unknown{"list " + control->objectName()};
    // Without a current cell the column is -1, which max turns into the first.
    const int column = hasName(grid, name) ? 0 : std::max(grid->currentIndex().column(), 0);
    const QModelIndex cell = grid->model()->index(number - 1, column);
    if (!cell.isValid()) throw noSuchRow;
    grid->setFocus();
    grid->scrollTo(cell);
    // A column wider than the grid may have its centre out of view, so the middle of the visible
    // part is clicked.
    const QRect visible = grid->visualRect(cell).intersected(grid->viewport()->rect());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, visible.center());
}

void choosePage(Form& form, int number) {
    auto* frame = form.findChild<QTabWidget*>();
    if (!frame || !frame->widget(number - 1)) throw Unknown{QString("page %1").arg(number)};
    clickTab(frame, number - 1);
}

QJsonArray describeControls(const Form& form) {
    QJsonArray controls;
    for (const QWidget* control : controlsOf<QWidget>(form)) {
        QJsonObject entry = describe(control);
        // Qt gives its own helper widgets names that begin with "qt_".
        if (entry.isEmpty() || control->objectName().startsWith("qt_")) continue;
        entry["name"] = control->objectName();
        entry["enabled"] = control->isEnabled();
        if (!control->toolTip().isEmpty()) entry["tip"] = control->toolTip();
        if (const auto [frame, index] = pageOf(control); frame) entry["page"] = index + 1;
        controls << entry;
    }
    return controls;
}

}  // namespace ezu::drive
