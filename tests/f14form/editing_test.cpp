/*
 * Exercises the save and the ways out of a form 14 entry form, which carry the record in the
 * form's buffer table into the store med14_s. The record's mark pr drives them: a blank or "*"
 * counts as unsaved, and a save turns "*" into "W" in the buffer. An Editing also notices figures
 * changed since the save, so the tests fill the buffer first, open the Editing next and change the
 * record last. Answers to questions are queued in ui before the call that asks.
 */
#include "f14form/editing.h"

#include "db/form14_fields.h"
#include "support/installation.h"

namespace ezu::f14form {
namespace {

using enum EntryForm;
using testing::ElementsAre;
using testing::IsEmpty;

const QString unchecked = "ВНИМАНИЕ !!! НЕ ОТРАБОТАНЫ ОШИБКИ ";
const QString uncheckedTitle = "ПРОВЕДИТЕ АНАЛИЗ НАД ОШИБКАМИ !!!";

struct EditingTest : FundTest {
    /// Empties the store and leaves one record of organisation 57 in the form's buffer.
    Record begin(EntryForm form, const QString& status, std::initializer_list<FieldValue> values = {}) {
        // Loops call this once per case; without the clearing, boxes and stored records of one
        // case would count in the next.
        ui.clear();
        db.med14_s.clear();
        variantOf(form).buffer(db).clear();
        const Record record = addSubmission(variantOf(form).buffer(db), "57", values);
        record.set("pr", status);
        return record;
    }
    Record stored() const { return db.med14_s.first(); }
};

TEST_F(EditingTest, EachFormStoresTheLinesOfItsOwnLayout) {
    // Of the 180 figures; the totals aside, every other keeps the store's value.
    for (const auto& [form, count] :
         {std::pair{form25_tfoms_cop, 68}, {form25_tfoms, 94}, {form25, 94}, {form25_n, 137}, {form25_tfoms_n, 137}}) {
        const Record record = begin(form, "*", {{"lpu_name", "Новое имя"}, {"ruk_0", "Иванов"}});
        const Record earlier = addSubmission(db.med14_s, "57", {{"lpu_name", "Прежнее имя"}});
        // A line counts as written when it no longer holds 777. Typed lines must become 1; a total
        // becomes a sum of ones, which also differs from 777.
        for (const FieldName line : form14::lines()) {
            record.set(line, Decimal(1));
            earlier.set(line, Decimal(777));
        }
        Editing(session, form).save();

        const auto isWritten = [&](FieldName line) { return earlier.number(line) != 777; };
        EXPECT_EQ(std::ranges::count_if(form14::lines(), isWritten), count) << variantOf(form).name.toStdString();
        EXPECT_EQ(db.med14_s.size(), 1);
        // An existing record keeps its name but takes the new signature: ruk_0 comes from the
        // buffer, lpu_name does not.
        EXPECT_EQ(earlier.trimmed("lpu_name"), "Прежнее имя");
        EXPECT_EQ(earlier.trimmed("ruk_0"), "Иванов");
        for (const Sheet& sheet : variantOf(form).sheets) {
            for (const Line& line : sheet.lines) {
                if (line.isTyped()) {
                    EXPECT_TRUE(earlier.value(line.field) == record.value(line.field)) << line.field.view();
                }
            }
        }
    }
}

TEST_F(EditingTest, ANewEntryGoesUnderTheRecordsOwnKey) {
    begin(form25_n, " ", {{"lpu_name", "Больница"}, {"adr_poh", "Адрес"}, {"lpu_par", "0001"}});
    addSubmission(db.med14_s, "57", {}, {"2020", "1 ", "3 "});
    // March is both the session's period and the one already stored, while the buffer's record is
    // for June. A key built from the session would overwrite the March record and leave one record
    // instead of two.
    session.setReportingPeriod({"2020", "1 ", "3 "});
    Editing(session, form25_n).save();

    ASSERT_EQ(db.med14_s.size(), 2);
    const Record added = findSubmission(db.med14_s, {"57", {"2020", "2 ", "6 "}});
    EXPECT_EQ(added.trimmed("lpu_name") + added.trimmed("adr_poh") + added.text("lpu_par"), "БольницаАдрес0001");
}

TEST_F(EditingTest, TotalsAreComputedOnlyWhereTheFieldsAreTotals) {
    struct Case {
        EntryForm form;
        // inBuffer is s_dom_422 at the opening. form25_tfoms and form25_tfoms_cop recompute it
        // even when 7 differs from the sum, form25_n leaves even a matching 6 alone, and form25
        // recomputes when the opening value equals the sum: 6 becomes 16, but 7 stays 7.
        int inBuffer, inStore;
    };
    // Lines 27, 34 and 40 add up to 6 at the opening and to 16 at the save.
    for (const Case& test : {Case{form25_tfoms, 7, 16}, Case{form25_tfoms_cop, 7, 16}, Case{form25_n, 6, 6},
                             Case{form25_tfoms_n, 7, 7}, Case{form25, 6, 16}, Case{form25, 7, 7}}) {
        const Record record = begin(test.form, "*",
                                    {{"amb_13", 10},
                                     {"amb_15", 20},
                                     {"stom_20", 30},
                                     {"stom_222", 99},
                                     {"ds_by_27", 1},
                                     {"ds_apy_34", 2},
                                     {"s_dom_40", 3},
                                     {"s_dom_422", test.inBuffer}});
        // The opening must come before the change: it sees 1 + 2 + 3 = 6, while the save sees 11 +
        // 2 + 3 = 16.
        Editing editing(session, test.form);
        record.add("ds_by_27", 10);
        editing.save();
        EXPECT_EQ(stored().number("s_dom_422"), test.inStore) << variantOf(test.form).name.toStdString();
        // 10 + 20 + 30 replaces the 99 in the store for all these forms, while the buffer keeps
        // its 99.
        EXPECT_EQ(stored().number("stom_222"), 60);
        EXPECT_EQ(record.number("stom_222"), 99);
    }
}

TEST_F(EditingTest, TheOlderFundFormKeepsTheAmbulanceOfAReportThatItOnlyShows) {
    struct Case {
        const char* what;
        // The stored 7 survives if the stored report has a non-zero s_dom_46 and the buffer shows
        // the same 7. With s_dom_46 at 0, or 8 in the buffer, it becomes the computed total, here
        // ds_by_27 alone, 1.
        int inBuffer, personsServed, inStore;
    };
    for (const Case& test : {Case{"a current report", 7, 40, 7}, Case{"an older report", 7, 0, 1},
                             Case{"a summary over a current report", 8, 40, 1}}) {
        begin(form25_tfoms, " ", {{"ds_by_27", 1}, {"s_dom_422", test.inBuffer}});
        addSubmission(db.med14_s, "57", {{"ds_by_27", 1}, {"s_dom_422", 7}, {"s_dom_46", test.personsServed}});
        Editing(session, form25_tfoms).returnToMenu();
        EXPECT_EQ(stored().number("s_dom_422"), test.inStore) << test.what;
    }
}

TEST_F(EditingTest, ACleanSaveMarksOnlyTheBufferAndASecondOneWarns) {
    const Record record = begin(form25_n, "*");
    Editing editing(session, form25_n);
    editing.save();
    EXPECT_THAT(ui.boxes, IsEmpty());
    // The store gets the mark as it was before the save; the buffer's turns to "W", and so the
    // next save warns.
    EXPECT_EQ(stored().text("pr") + record.text("pr"), "*W");
    EXPECT_EQ(record.text("ver"), session.versi_p);

    editing.save();
    EXPECT_THAT(ui.boxes, ElementsAre(Box{unchecked, Icon::Information, uncheckedTitle}));
    EXPECT_EQ(stored().text("pr"), "W");
}

TEST_F(EditingTest, TheOlderFundFormsReportEachSave) {
    for (const char* status : {" ", "*"}) {
        const Record record = begin(form25_tfoms, status);
        Editing editing(session, form25_tfoms);
        editing.save();
        // Putting the mark back leaves one difference between the two saves: the second finds the
        // record already in the store.
        record.set("pr", QString(status));
        editing.save();
        EXPECT_EQ(ui.texts(), *status == '*'
                                  ? QStringList({"Файл сохранен по вводу вновь", "Файл сохранен по корректировке"})
                                  : QStringList({"Файл сохранен по вводу вновь(без отработки ошибок)",
                                                 "Файл сохранен по корректировке(Ошибки не отработаны)"}));
    }
}

TEST_F(EditingTest, TheMenuExitStoresWhatIsNotSaved) {
    struct Case {
        EntryForm form;
        std::vector<Box> boxes;
        int werty;
    };
    for (const Case& test : {Case{form25, {{unchecked, Icon::Information, uncheckedTitle}}, 0},
                             Case{form25_n, {{unchecked, Icon::Stop, uncheckedTitle, 1000}}, 0},
                             Case{form25_tfoms_n, {}, 0}, Case{form25_tfoms, {}, 1}, Case{form25_tfoms_cop, {}, 1}}) {
        session.werty = 1;
        // A record marked "W" and unchanged since the opening is already saved, so the exit stores
        // nothing, shows nothing and leaves werty alone.
        begin(test.form, "W");
        Editing(session, test.form).returnToMenu();
        EXPECT_TRUE(db.med14_s.isEmpty() && ui.boxes.empty() && session.werty == 1);

        begin(test.form, "*");
        Editing(session, test.form).returnToMenu();
        EXPECT_EQ(stored().text("pr"), "*");
        EXPECT_EQ(ui.boxes, test.boxes);
        EXPECT_EQ(session.werty, test.werty);
    }
    EXPECT_FALSE(session.desktop.endRequested());
}

TEST_F(EditingTest, NoExitLosesFiguresTypedAfterTheSave) {
    const std::vector<std::function<void(Editing&)>> exits{&Editing::returnToMenu, &Editing::leaveProgram,
                                                           &Editing::leaveQuickly};
    for (const auto& leave : exits) {
        const Record record = begin(form25, "*");
        Editing editing(session, form25);
        editing.save();
        // The save has marked the buffer as saved, so an exit that went by the mark alone would
        // lose this figure.
        record.set("staz_1", Decimal(5));
        ui.answers = {Answer::Yes};
        leave(editing);
        EXPECT_EQ(stored().number("staz_1"), 5);
    }
}

TEST_F(EditingTest, AFailedWriteOfTheFormLeavesTheStoreAsItWasAndTheRecordUnsaved) {
    const std::vector<std::function<void(Editing&)>> exits{&Editing::save, &Editing::returnToMenu,
                                                           &Editing::leaveProgram};
    for (const auto& leave : exits) {
        const Record record = begin(form25_n, "*", {{"staz_1", 5}});
        const QString buffer = db.f14_med.path(), store = db.med14_s.path();
        Editing editing(session, form25_n);
        // Puts the starting state on disk, so that the files can be compared with it after the
        // failed attempt.
        session.storage.commit();
        const auto attemptToLeave = [&] {
            ui.answers = {Answer::Yes};
            return attempt([&](Session&) { leave(editing); });
        };
        {
            const UnwritableFile unwritable(buffer);
            EXPECT_FALSE(attemptToLeave());
        }

        EXPECT_THAT(ui.failures, ElementsAre(HasText("f14_med.dbf не удалось записать")));
        // The file that fails is the buffer's, yet the store stays empty on disk and in memory:
        // both tables change together or not at all.
        EXPECT_TRUE(Table::read(store).isEmpty() && db.med14_s.isEmpty());
        // With "W" left here, the repeated attempt would take the record for saved.
        EXPECT_EQ(record.text("pr"), "*");
        EXPECT_FALSE(session.desktop.endRequested());

        EXPECT_TRUE(attemptToLeave());
        EXPECT_EQ(Table::read(store).first().number("staz_1"), 5);
        EXPECT_EQ(Table::read(buffer).first().text("ver"), session.versi_p);
    }
}

TEST_F(EditingTest, LeavingTheProgramIsAskedFirst) {
    const Record record = begin(form25, " ");
    Editing editing(session, form25);
    EXPECT_FALSE(editing.leaveProgram());
    // No answer is queued, which counts as a refusal: nothing is stored, stamped or ended.
    EXPECT_TRUE(db.med14_s.isEmpty() && record.trimmed("ver").isEmpty() && !session.desktop.endRequested());

    ui.answers = {Answer::Yes};
    EXPECT_TRUE(editing.leaveProgram());
    EXPECT_EQ(ui.boxes.back(), (Box{unchecked, Icon::Question, uncheckedTitle}));
    EXPECT_TRUE(stored() && session.desktop.endRequested());
}

TEST_F(EditingTest, TheQuickExitEndsTheProgramUnlessTheRecordIsSaved) {
    const Record record = begin(form25_n, "W", {{"amb_13", 4}});
    Editing saved(session, form25_n);
    form14::totalDentistry(record);  // a look at the dentistry sheet is no change
    saved.leaveQuickly();
    EXPECT_TRUE(ui.boxes.empty() && !session.desktop.endRequested());

    begin(form25_n, "*");
    // Without a yes the unsaved record is not stored, and the program ends all the same.
    Editing(session, form25_n).leaveQuickly();
    EXPECT_THAT(ui.texts(), ElementsAre("ВНИМАНИЕ !!! ДАННЫЕ НЕ СОХРАНЕНЫ И МОГУТ БЫТЬ ПОТЕРЯНЫ !"));
    EXPECT_TRUE(db.med14_s.isEmpty() && session.desktop.endRequested());
}

TEST_F(EditingTest, AnEmptyBufferStoresNothing) {
    Editing editing(session, form25_tfoms);
    editing.save();
    editing.returnToMenu();
    editing.leaveQuickly();
    EXPECT_TRUE(db.med14_s.isEmpty() && ui.boxes.empty());
}

}  // namespace
}  // namespace ezu::f14form
