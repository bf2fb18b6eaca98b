/*
 * Opens the real entry windows and works them by synthetic key presses, then checks the records
 * behind the boxes. with() installs the user's actions, runs the form until it has been closed and
 * then returns, so a test checks the tables afterwards. Keys go to whichever widget has the focus,
 * which makes the cursor's path part of what is tested.
 */
#include "f14form/windows/entry_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu::f14form {
namespace {

using enum EntryForm;

struct EntryWindowTest : FundTest {
    EntryWindowTest() {
        session.werty = 1;
        session.lpucod = "57";
    }

    /// Opens the form, lets `work` act as its user, and closes it.
    void with(EntryForm form, const std::function<void(Form&)>& work) {
        // Set before run(), which does not return until the window is closed; that also keeps the
        // references captured here valid.
        ui.onWait = [&] {
            Form& window = *findOpenForm(session.desktop, variantOf(form).name);
            // Lets Qt deliver pending events, such as the first focus change, before keys are
            // sent.
            QApplication::processEvents();
            work(window);
            window.closeView();
        };
        run([form](Session& running) { openEntryForm(running, form); });
    }

    static void press(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }

    static void enter(const QString& text) {
        // The whole text travels in one key event, and Return then commits it and moves the cursor
        // on.
        press(Qt::Key_unknown, text);
        press(Qt::Key_Return);
    }

    static std::vector<TextBox*> boxesOf(const QWidget& parent) {
        std::vector<TextBox*> boxes;
        // The unchecked cast holds as long as the line edits on these forms are TextBox objects.
        for (QLineEdit* box : parent.findChildren<QLineEdit*>()) boxes.push_back(static_cast<TextBox*>(box));
        return boxes;
    }
};

TEST_F(EntryWindowTest, EachVariantHasItsBoxes) {
    addSubmission(db.f14_med, "57");
    addSubmission(db.f14_med_foms, "WW");
    addSubmission(db.f14_lpu, "57");
    // Typed lines, appeals and signatures; norms; directory counts.
    const std::map<EntryForm, std::array<int, 3>> expected{
        {form25_n, {113 + 2 + 6, 43, 25}},   {form25_tfoms_n, {114 + 2 + 6, 31, 0}}, {form25, {60 + 2 + 6, 31, 0}},
        {form25_tfoms, {60 + 1 + 6, 28, 0}}, {form25_tfoms_cop, {59 + 1 + 6, 0, 0}},
    };
    for (const auto& [form, counts] : expected) {
        std::array<int, 3> found{};
        with(form, [&](Form& window) {
            for (const TextBox* box : boxesOf(*window.findChild<QTabWidget*>())) {
                found[0] += !box->isReadOnly() && db.f14_med.schema().has(box->field());
                found[1] += box->isReadOnly() && box->field().view().starts_with("like_");
                found[2] += box->objectName().startsWith("f14_lpu.");
            }
        });
        EXPECT_EQ(found, counts) << variantOf(form).name.toStdString();
    }
}

TEST_F(EntryWindowTest, TheKeyboardAloneFillsTheSheetsInTheOrderOfTheirLines) {
    const Record record = addSubmission(db.f14_med, "57");
    const Record registered = addSubmission(db.f14_lpu, "57");
    FieldList typed;
    with(form25_n, [&](Form&) {
        for (int page = 0; page < 6; ++page) {
            for (const Line& line : variantOf(form25_n).sheets[page].lines) {
                if (!line.isTyped()) continue;
                typed.push_back(line.field);
                // The n-th typed line gets n,5 with a decimal comma, so the third must hold 3.5; a
                // box visited out of order shifts the values.
                enter(QString("%1,5").arg(typed.size()));
            }
            press(Qt::Key_Tab, {}, Qt::ControlModifier);
        }
    });
    for (size_t index = 0; index < typed.size(); ++index) {
        EXPECT_EQ(record.number(typed[index]), Decimal(index + 1) + 0.5_d) << typed[index].view();
    }
    // The directory's boxes lie on the same sheets, and the cursor has to pass them by.
    EXPECT_EQ(registered.number("staz_1"), 0);
}

TEST_F(EntryWindowTest, ARefusedFigureKeepsTheCursorAndLosesNothing) {
    const Record record = addSubmission(db.f14_med, "57", {{"staz_02", 7}});
    with(form25, [&](Form& window) {
        enter("3");
        for (const char* text : {"три", "1234567890123"}) {
            enter(text);
            EXPECT_EQ(window.focusWidget()->objectName(), "txtStaz_02");
            // This is the 3 just entered plus the old 7: neither refused text has reached the
            // record.
            EXPECT_EQ(record.sum({"staz_1", "staz_02"}), 10);
        }
        enter("4");
    });
    EXPECT_EQ(record.number("staz_02"), 4);
}

TEST_F(EntryWindowTest, DirectoryBoxesBelongToTheRecordsOrganisation) {
    const Record other = addSubmission(db.f14_lpu, "01", {{"staz_1", 9}});
    addSubmission(db.f14_med, "57");
    const auto directoryBox = [](Form& window) { return window.findChild<QLineEdit*>("f14_lpu.staz_1"); };
    with(form25_n, [&](Form& window) {
        EXPECT_TRUE(directoryBox(window)->isReadOnly() && directoryBox(window)->text().isEmpty());
    });

    const Record own = addSubmission(db.f14_lpu, "57");
    with(form25_n, [&](Form& window) {
        // Focus by Tab makes a Qt line edit select its text, so the 2 replaces the shown figure.
        directoryBox(window)->setFocus(Qt::TabFocusReason);
        enter("2");
    });
    EXPECT_EQ(own.number("staz_1"), 2);
    EXPECT_EQ(other.number("staz_1"), 9);
    // Both tables have a staz_1; typing in the directory's box must not reach the form's record.
    EXPECT_EQ(db.f14_med.first().number("staz_1"), 0);
}

TEST_F(EntryWindowTest, AnEmptyBufferTakesNoInput) {
    with(form25_tfoms_n, [&](Form& window) {
        // Switching sheets must work without a record too.
        window.findChild<QTabWidget*>()->setCurrentIndex(2);
        for (const TextBox* box : boxesOf(window)) EXPECT_TRUE(box->isReadOnly());
    });
}

}  // namespace
}  // namespace ezu::f14form
