// Where the windows open: on the screen of the window that opens them, at the size that their content asks for, and
// within the screen's work area, also on a screen of 1024 by 768 pixels.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "checks/windows/error_list_form.h"
#include "editions/edition.h"
#include "panels/windows/panels.h"
#include "support/installation.h"

namespace ezu {
namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    ADD_FAILURE() << "no screen " << name.toStdString();
    return QGuiApplication::primaryScreen();
}

QScreen* small() {
    return screenNamed("small");
}

QScreen* wide() {
    return screenNamed("wide");
}

QScreen* scaled() {
    return screenNamed("scaled");
}

/// What a screen of 1024 by 768 pixels has beside a task bar.
QScreen* besideTaskBar() {
    return screenNamed("taskbar");
}

QWidget* shownForm(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name) return window;
    }
    return nullptr;
}

/// A window of the user's on that screen, which has the keyboard.
class Opener : public QWidget {
public:
    explicit Opener(const QScreen* screen) {
        setGeometry(screen->availableGeometry().adjusted(100, 100, -600, -300));
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == this; }, patienceMs));
    }
};

/// The window and its frame lie within the work area of that screen, and every control that the window cannot show
/// whole stands in a part that scrolls, so that the mouse and Tab reach it.
void expectWithin(const QWidget& window, const QScreen* screen) {
    const std::string name = window.objectName().toStdString();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(window.screen(), screen) << name;
    EXPECT_TRUE(screen->availableGeometry().contains(frame))
        << name << " at " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isHidden() || control->focusPolicy() == Qt::NoFocus || control->isWindow()) continue;
        const QWidget* part = control->parentWidget();
        while (part != &window && !qobject_cast<const QScrollArea*>(part)) part = part->parentWidget();
        EXPECT_TRUE(part != &window || window.rect().contains({control->mapTo(&window, QPoint()), control->size()}))
            << control->objectName().toStdString() << " of " << name << " is out of reach";
    }
}

/// More organisations than the panel's list has room for.
void addOrganisations(Database& db) {
    for (int code = 1; code <= 30; ++code) addRow(db.f14_lpu, {{"lpu_cod", QString::number(code)}});
}

/// A list shows whole rows only, as a list box does: none cut at its foot.
void expectWholeRows(const QTableView& list) {
    const int row = list.rowHeight(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(list.viewport()->height() % row, 0)
        << list.viewport()->height() << " pixels: " << list.viewport()->height() / double(row) << " rows";
}

using OrganisationScreens = OrganisationTest;
using FundScreens = FundTest;

TEST_F(OrganisationScreens, ThePanelOpensAtTheSizeOfItsContentWithTheNameAndAddressWhole) {
    session.naim0 = "ГБУЗ «Областная клиническая больница»";
    session.adr0 = "г. Велигорск, ул. Больничная, 1";
    for (const QScreen* screen : {wide(), small()}) {
        const Opener opener(screen);
        run(panels::openPanel);
        QWidget* panel = shownForm("fezu2_f14");
        ASSERT_TRUE(panel);
        expectWithin(*panel, screen);
        const QRect room = screen->availableGeometry();
        const QMargins frame = panel->windowHandle()->frameMargins();
        // Shrunk only as far as the screen demands, and centred on it.
        EXPECT_EQ(panel->width(), std::min(panel->sizeHint().width(), room.width() - frame.left() - frame.right()));
        EXPECT_LE(std::abs(panel->frameGeometry().center().x() - room.center().x()), 1);
        EXPECT_LE(std::abs(panel->frameGeometry().center().y() - room.center().y()), 1);
        for (const char* name : {"Text3", "Text4"}) {
            const auto* box = panel->findChild<QLineEdit*>(name);
            const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
            EXPECT_GE(box->width() - 2 * edge, box->fontMetrics().horizontalAdvance(box->text()))
                << name << " on the screen " << screen->name().toStdString();
        }
        session.desktop.closeAll();
    }
}

TEST_F(OrganisationScreens, ThePanelOpenedAgainStandsWhereTheUserPutIt) {
    const Opener opener(wide());
    run(panels::openPanel);
    QWidget* panel = shownForm("fezu2_f14");
    ASSERT_TRUE(panel);
    const QPoint moved = panel->pos() - QPoint(40, 30);
    panel->move(moved);
    // As "РАСЧЕТ" does after its entry form.
    run(panels::openPanel);
    const QWidget* again = shownForm("fezu2_f14");
    ASSERT_TRUE(again);
    EXPECT_NE(again, panel);
    EXPECT_EQ(again->pos(), moved);
    session.desktop.closeAll();
}

/// Runs the module with the user's window on that screen, and checks every window that it opens, modal ones too, as
/// it waits: `check` is given the window and whether it is in front.
void openFrom(RunningEdition& edition, const QScreen* screen, const QString& module,
              const std::function<void(QWidget&)>& check) {
    const Opener opener(screen);
    QStringList checked;
    const auto checkShown = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window == &opener || checked.contains(window->objectName())) continue;
            checked << window->objectName();
            check(*window);
        }
    };
    edition.ui.onWait = [&] {
        checkShown();
        edition.session.desktop.views().back()->closeView();
    };
    edition.run([&](Session& session) { EXPECT_TRUE(runModule(session, module)) << module.toStdString(); });
    checkShown();
    EXPECT_FALSE(checked.isEmpty()) << module.toStdString() << " opened no window";
    edition.session.desktop.closeAll();
}

TEST_F(FundScreens, AFormOpenedFromAWindowOnTheSecondScreenOpensOnItWithinItsWorkArea) {
    // A list, an entry form that opens maximised and one that opens centred at its own size.
    for (const QString module : {"form_f14_pr_s", "form25_tfoms_n", "form25_tfoms_cop", "rew_f62_s_tfoms"}) {
        openFrom(*this, wide(), module, [&](QWidget& window) {
            expectWithin(window, wide());
            const QRect room = wide()->availableGeometry();
            if (window.isMaximized()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == room; }, patienceMs))
                    << module.toStdString();
            } else {
                EXPECT_LE((window.frameGeometry().center() - room.center()).manhattanLength(), 2)
                    << module.toStdString();
            }
        });
    }
}

TEST_F(FundScreens, AMaximisedFormRestoredStandsWithinTheWorkAreaOfItsScreen) {
    for (const QScreen* screen : {small(), wide()}) {
        openFrom(*this, screen, "form25_tfoms_n", [&](QWidget& form) {
            ASSERT_TRUE(form.isMaximized());
            form.showNormal();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized(); }, patienceMs));
            expectWithin(form, screen);
        });
    }
}

TEST_F(FundScreens, AWindowMovedToAScreenTooSmallForItShrinksIntoItsWorkArea) {
    openFrom(*this, wide(), "fezu2_f14_tfoms", [&](QWidget& panel) {
        ASSERT_GT(panel.frameGeometry().width(), small()->availableGeometry().width());
        panel.move(small()->availableGeometry().topLeft() + QPoint(200, 50));
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.screen() == small(); }, patienceMs));
        expectWithin(panel, small());
    });
}

/// What a user meets on the smallest screen: every window within it.
TEST_F(FundScreens, EveryEntryFormAndListLiesWithinAWorkAreaOf1024By768) {
    const QStringList modules{
        "fezu2_f14_tfoms",     "fezu2_f14_tfoms_s",     "form25_tfoms",       "form25_tfoms_n",
        "form25_tfoms_cop",    "form_f14_ohib",         "form_f14_pr",        "form_f14_pr_s",
        "form_f14_pr_s_arx",   "form_f14_pr_statys_0",  "form_f14_pr_statys", "form_f14_bux_statys_0",
        "stryk_lpu_f14_tfoms", "stryk_lpu_f14_tfoms_n", "form_f62_r1",        "form_f62_r2",
        "form_f62_r7",         "rew_f62_s_tfoms",       "rew_f62_tfoms",      "pol_2009oqu_f14"};
    for (const QString& module : modules) {
        openFrom(*this, small(), module, [](QWidget& window) { expectWithin(window, small()); });
    }
}

/// The lists that choose the organisations of calculation No. 62 show the code, the name and the mark, in that order,
/// and the mark stays in view on the smallest screen however long the names: the name takes the width left.
TEST_F(FundScreens, TheMarksOfCalculation62StandInViewAfterTheNamesAt1024By768) {
    addRow(db.f14_lpu, {{"lpu_cod", "57"}, {"lpu_name", QString(100, u'Ж')}});
    for (const QString module : {"rew_f62_s_tfoms", "rew_f62_tfoms"}) {
        openFrom(*this, small(), module, [&](QWidget& window) {
            const auto* grid = window.findChild<QTableView*>("Grid1");
            ASSERT_TRUE(grid) << module.toStdString();
            QStringList headings;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                headings << grid->model()->headerData(column, Qt::Horizontal).toString();
            }
            EXPECT_EQ(headings, QStringList({"Код", "Наименование ЛПУ", "ОТМ"})) << module.toStdString();
            const QHeaderView* header = grid->horizontalHeader();
            constexpr int mark = 2;
            EXPECT_LE(header->sectionViewportPosition(mark) + header->sectionSize(mark), grid->viewport()->width())
                << module.toStdString();
            EXPECT_GE(header->sectionViewportPosition(mark), 0) << module.toStdString();
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << module.toStdString();
        });
    }
}

TEST_F(OrganisationScreens, EveryEntryFormLiesWithinAWorkAreaOf1024By768) {
    for (const QString module : {"form25", "form25_n", "form_f14_ohib"}) {
        openFrom(*this, small(), module, [](QWidget& window) { expectWithin(window, small()); });
    }
}

/// The error list opened over the maximised entry form leaves the form's rows of buttons in reach of the mouse, «МЕНЮ»
/// and the record bar among them, also in the work area of a screen of 1024 by 768 pixels beside a task bar.
TEST_F(FundScreens, TheErrorListOverTheEntryFormLeavesItsButtonsInReach) {
    int checked = 0;
    ui.onWait = [&] {
        QWidget* form = shownForm("form25_tfoms_n");
        if (!form || checked++ > 0) return session.desktop.views().back()->closeView();
        run(checks::openErrorList);
        const QWidget* errors = shownForm("form_f14_ohib");
        ASSERT_TRUE(errors);
        expectWithin(*errors, besideTaskBar());
        for (const char* name : {"Command13", "Command2", "BUTTONSET1", "Command5"}) {
            const auto* part = form->findChild<QWidget*>(name);
            ASSERT_TRUE(part) << name;
            EXPECT_FALSE(errors->frameGeometry().intersects({part->mapToGlobal(QPoint()), part->size()})) << name;
        }
        session.desktop.closeAll();
    };
    const Opener opener(besideTaskBar());
    EXPECT_TRUE(runModule(session, "form25_tfoms_n"));
    EXPECT_EQ(checked, 1);
}

/// The first view of an entry form opened maximised on the smallest screen holds the whole form's width: the sheets
/// scroll beside the norms, which stand whole in view, and the form itself has nothing to scroll sideways.
void expectNormsInFirstView(QWidget& form) {
    const std::string name = form.objectName().toStdString();
    ASSERT_TRUE(form.isMaximized()) << name;
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == small()->availableGeometry(); }, patienceMs));
    auto* whole = form.findChild<QScrollArea*>({}, Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(whole) << name;
    EXPECT_LE(whole->widget()->minimumSizeHint().width(), whole->viewport()->width()) << name;
    EXPECT_FALSE(whole->horizontalScrollBar()->isVisible()) << name;
    // The sheets stand at their left edge, so that no caption loses its first letters.
    const QWidget* sheets = form.findChild<QWidget*>("Pg25");
    ASSERT_TRUE(sheets) << name;
    while (!qobject_cast<const QScrollArea*>(sheets)) sheets = sheets->parentWidget();
    EXPECT_EQ(static_cast<const QScrollArea*>(sheets)->horizontalScrollBar()->value(), 0) << name;
    const QLabel* norms = nullptr;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text() == "Нормативы с накоплением с начала года:") norms = label;
    }
    ASSERT_TRUE(norms) << name;
    const QWidget* panel = norms->parentWidget();
    while (!qobject_cast<const QScrollArea*>(panel)) panel = panel->parentWidget();
    const QRect place(panel->mapTo(whole->viewport(), QPoint()), panel->size());
    EXPECT_TRUE(whole->viewport()->rect().contains(place)) << "the norms of " << name << " at " << place.x() << ' '
                                                           << place.width() << " in " << whole->viewport()->width();
}

TEST_F(FundScreens, TheEntryFormsShowTheirNormsWholeInTheFirstViewAt1024By768) {
    for (const QString module : {"form25_tfoms_n", "form25_tfoms"}) {
        openFrom(*this, small(), module, [](QWidget& form) { expectNormsInFirstView(form); });
    }
}

TEST_F(OrganisationScreens, TheEntryFormsShowTheirNormsWholeInTheFirstViewAt1024By768) {
    for (const QString module : {"form25", "form25_n"}) {
        openFrom(*this, small(), module, [](QWidget& form) { expectNormsInFirstView(form); });
    }
}

/// On the smallest screen the fund's panel shows the whole of its content, the list of organisations, «пароль входа»
/// and «ВЫХОД» too, with nothing to scroll: Tab reaches every control in view, the list shows whole rows, and a click
/// into the list leaves the panel where it was.
TEST_F(FundScreens, ThePanelFitsAWorkAreaOf1024By768) {
    addOrganisations(db);
    const Opener opener(small());
    run(panels::openPanel);
    QWidget* panel = shownForm("fezu2_f14_tfoms");
    ASSERT_TRUE(panel);
    expectWithin(*panel, small());
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == panel; }, patienceMs));
    auto* area = panel->findChild<QScrollArea*>({}, Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    std::set<QWidget*> reached;
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    do {
        QWidget* now = QApplication::focusWidget();
        reached.insert(now);
        const QRect place(now->mapTo(area->viewport(), QPoint()), now->size());
        EXPECT_TRUE(area->viewport()->rect().contains(place)) << now->objectName().toStdString() << " is out of view";
        QTest::keyClick(now, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && reached.size() < 500);
    for (QWidget* control : area->widget()->findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy()) {
            continue;
        }
        EXPECT_TRUE(reached.count(control)) << control->objectName().toStdString() << " is not reached by Tab";
    }

    auto* list = panel->findChild<QTableView*>("List2");
    ASSERT_TRUE(list);
    // A few rows of names in view, and the list's right edge with them.
    EXPECT_GE(list->viewport()->height(), 4 * list->fontMetrics().height());
    expectWholeRows(*list);
    const QRect shown(list->mapTo(area->viewport(), QPoint()), list->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
    for (const char* name : {"Text7", "Commandgroup1.Command2"}) {
        const auto* control = panel->findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(area->viewport()->rect().contains({control->mapTo(area->viewport(), QPoint()), control->size()}))
            << name;
    }
}

/// Notes the control that has the focus within each window as the window shows.
class FocusAtShow : public QObject {
public:
    FocusAtShow() { qApp->installEventFilter(this); }
    ~FocusAtShow() override { qApp->removeEventFilter(this); }

    std::map<QString, QPointer<QWidget>> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
        if (event->type() == QEvent::Show && window && window->isWindow())
            seen[window->objectName()] = window->focusWidget();
        return false;
    }
};

/// Keys typed as a window opens go where they would go a moment later: the cursor that a window places stands there
/// from the moment the window shows, before the window system hands it the keyboard.
TEST_F(FundScreens, AWindowShowsWithTheCursorWhereItStays) {
    // A form with a record to enter, whose boxes are open.
    addRow(db.f14_med_foms, {{"lpu_cod", "57"}});
    addRow(db.f14_med_str, {});
    const FocusAtShow focus;
    for (const QString module : {"fezu2_f14_tfoms", "stryk_lpu_f14_tfoms", "form25_tfoms"}) {
        openFrom(*this, wide(), module, [&](QWidget& window) {
            const std::string name = window.objectName().toStdString();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, patienceMs)) << name;
            QApplication::processEvents();
            ASSERT_TRUE(focus.seen.count(window.objectName())) << name;
            const QWidget* atShow = focus.seen.at(window.objectName());
            EXPECT_TRUE(atShow) << name << " showed with no cursor";
            EXPECT_EQ(atShow, QApplication::focusWidget())
                << name << ": " << (atShow ? atShow->objectName().toStdString() : "none") << " as it showed, "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                << " then";
        });
    }
}

/// At 150 % the window system rounds a window's edges to its own pixels, either way: the panel opens with a pixel to
/// spare, so that one rounded in keeps its content whole, without a scroll bar.
TEST_F(FundScreens, AtAScaleOf150PercentThePanelScrollsNotForAPixelLost) {
    ASSERT_EQ(scaled()->devicePixelRatio(), 1.5);
    addOrganisations(db);
    const Opener opener(scaled());
    run(panels::openPanel);
    QWidget* panel = shownForm("fezu2_f14_tfoms");
    ASSERT_TRUE(panel);
    expectWithin(*panel, scaled());
    auto* area = panel->findChild<QScrollArea*>({}, Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(area);
    // Rounded in as an X window manager does.
    const QSize rounded = panel->size() - QSize(1, 1);
    panel->resize(rounded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->size() == rounded; }, patienceMs));
    const QSize content = area->widget()->size();
    EXPECT_TRUE(area->viewport()->rect().contains({{}, content})) << content.width() << 'x' << content.height();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    const auto* list = panel->findChild<QTableView*>("List2");
    ASSERT_TRUE(list);
    expectWholeRows(*list);
}

}  // namespace
}  // namespace ezu
