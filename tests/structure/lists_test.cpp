/*
 * Plays scripts of clicks, keys and typed text on the forms that list organisations, correct their
 * structure and status and compare their counts. driveLists expands the short form names, runs the
 * script and returns a transcript of boxes, prints, dumps and opened forms. A test checks that
 * transcript for what was shown and the tables for what was stored. The structure list works on
 * f14_lpu, and the accounting list shows f14_f_lpu but corrects the status in f14_lpu. A dump step
 * must come while the form is in the state to be checked.
 */
#include "app/secrets.h"
#include "db/directory.h"
#include "structure/status.h"
#include "structure/structure_buffer.h"
#include "support/installation.h"

namespace ezu::structure {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Differs from the date that the accounting form stamps, so a test can tell whether saving has
// touched data_ras.
const QDate longAgo(2019, 3, 1);

struct Lists : FundTest {
    Lists() {
        setAccessCode(session.settings, AccessCode::Administration, "7777");
        // Added out of code order on purpose: 57 comes first in the table but third in the list,
        // after 12 and 33.
        addSubmission(db.f14_lpu, "57", {{"lpu_name", "Больница"}, {"staz_1", 2}, {"data_ras", longAgo}});
        addSubmission(db.f14_lpu, "12", {{"lpu_name", "Поликлиника"}, {"s_0", 1}, {"sn_0", "Поликлиника"}});
        addSubmission(db.f14_lpu, "33", {{"lpu_name", "Диспансер"}, {"t_0", 2}});
        // The 9 is not the sum of the parts given here, so a new total is noticed when the form
        // computes one.
        addSubmission(db.f14_f_lpu, "12", {{"lpu_name", "Поликлиника"}, {"s_01_3", 9}, {"s_03_3", 1}, {"s_01_4", 6}});
        // The t_0 of 5 exists in this table and not in the f14_lpu row of 57, which shows from
        // where a status was taken.
        addSubmission(db.f14_f_lpu, "57", {{"lpu_name", "Больница"}, {"s_01_3", 8}, {"t_0", 5}});
    }

    /// The forms have long names; the scripts call them by these.
    Transcript driveLists(QString script) {
        // A short name is replaced wherever it stands in the script, typed text included. The full
        // names are in small letters, so a later replacement cannot hit an earlier result.
        script.replace("PANEL", "fezu2_f14_tfoms").replace("LIST", list).replace("EDIT", edit);
        script.replace("ACCOUNTS", accounts).replace("ENTRY", entry);
        script.replace("PROMPT", "pol_2007oqu_f14").replace("STATUS", "statys_f14_tfoms");
        const Transcript seen = drive(script);
        // Refusals such as a wrong access code are boxes, not failures, so scripts may provoke
        // them and still pass here.
        EXPECT_THAT(seen.failures(), IsEmpty());
        return seen;
    }

    // Reads the f14_lpu row: for 57 the tests find staz_1 of 2 and t_0 of 0, which the f14_f_lpu
    // row does not have.
    Record organisation(const QString& code) const { return findOrganisation(db, code); }

    const QString list = "form_f14_pr_statys_0", edit = "stryk_lpu_f14_tfoms";
    const QString accounts = "form_f14_bux_statys_0", entry = "form_f14-f_bux_lpu";
};

TEST_F(Lists, TheStructureOfTheRowFoundIsCorrectedAndPrinted) {
    // Typing 5 finds 57 in the third row, and Esc in the structure form stores the change. The
    // move to row 1 comes afterwards, so the 4 must stay with 57.
    const Transcript seen = driveLists(R"(
        click PANEL Command33
        type LIST Text1 5
        key LIST Grid1 Enter
        dump EDIT
        type EDIT amb_10 4
        key EDIT amb_10 Esc
        row LIST Grid1 1
        dump LIST
        click LIST Command2
        click LIST Command3
        key LIST Grid1 Esc)");

    EXPECT_EQ(seen.text(edit, "namelpu"), "Больница");
    EXPECT_EQ(seen.boxes().back(), "ОТКОРРЕКТИРОВАНО");
    EXPECT_EQ(organisation("57").number("amb_10"), 4);
    EXPECT_EQ(organisation("57").number("staz_1"), 2);
    // Storing the structure leaves the date alone, unlike the accounting form below.
    EXPECT_EQ(organisation("57").date("data_ras"), longAgo);
    EXPECT_EQ(organisation("12").number("amb_10"), 0);
    EXPECT_EQ(seen.text(list, "Text2"), "Поликлиника");
    EXPECT_EQ(organisation("57").number("nom_por"), 3);
    EXPECT_THAT(seen.printed("statys").toStdString(), HasSubstr("1 12 Поликлиника Поликлиника"));
    // The line starts with nom_por 3 and holds staz_1 of 2 and the new amb_10 of 4.
    EXPECT_THAT(seen.printed("struktr_lpu").toStdString(), HasSubstr("3 57 Больница 2 0 0 0 0 0 4 0"));
    EXPECT_EQ(seen.valuesOf("close", "form").back(), list);
}

TEST_F(Lists, AfterAButtonsPreviewOrPromptEnterOpensTheStructureAsTheHintSays) {
    const struct {
        const char* steps;
        QStringList layouts;
    } cases[]{
        {"click LIST Command2", {"statys"}},
        {"click LIST Command3", {"struktr_lpu"}},
        {"click LIST Command1\n close PROMPT", {}},
    };
    for (const auto& [steps, layouts] : cases) {
        // Enter is sent to the list without naming a control, unlike in the other tests, so it
        // must work wherever the button has left the focus.
        const Transcript seen =
            driveLists(QString("click PANEL Command33\n %1\n key LIST Enter\n key EDIT Esc").arg(steps));
        EXPECT_EQ(seen.openedForms().count(edit), 1) << steps;
        EXPECT_EQ(seen.layouts(), layouts) << steps;
    }
}

TEST_F(Lists, AClickIntoTheSearchShowsTheOrderByCodeAndPeriodUntilTheBoxIsLeft) {
    // Gives 57 a second row of an earlier period. The two orders below differ in nothing but the
    // places of these two rows.
    addSubmission(db.f14_lpu, "57", {{"lpu_name", "Прежняя больница"}}, {"2019", "1 ", "3 "});
    const QStringList byCode{"Поликлиника", "Диспансер", "Больница", "Прежняя больница"};
    const QStringList byPeriod{"Поликлиника", "Диспансер", "Прежняя больница", "Больница"};
    const struct {
        const char* steps;
        QStringList names;
    } cases[]{
        {"type FORM Text1 5", byCode},
        {"type FORM Text1 5\n click FORM Text1", byPeriod},
        {"type FORM Text1 5\n click FORM Text1\n key FORM Grid1 F4", byCode},
    };
    for (const QString opening : {"click PANEL Command33", "run form_f14_pr"}) {
        const QString form = opening.startsWith("run") ? "form_f14_pr" : list;
        for (const auto& [steps, names] : cases) {
            const Transcript seen =
                driveLists(opening + '\n' + QString(steps).replace("FORM", form) + "\n dump " + form);
            // The grid's row number counts from 1, hence the subtraction below. In both orders the
            // third name is the first row of 57, and the search for 5 must stand there: on
            // Больница by code, on Прежняя больница by period.
            const QJsonObject grid = seen.control(form, "Grid1");
            QStringList shown;
            for (const QJsonValue row : grid["rows"].toArray()) shown << row[1].toString().trimmed();
            EXPECT_EQ(shown, names) << steps;
            EXPECT_EQ(shown.value(grid["row"].toInt() - 1), names[2]) << steps;
        }
    }
}

TEST_F(Lists, LatinKeysSearchAsCyrillicAndEndPastTheLastRow) {
    // Letters and shifted signs turn into the Cyrillic capitals on the same keys: q into Й, W into
    // Ц, the colon into Ж. The digit and the semicolon stay as they are.
    const Transcript seen = driveLists(R"(
        click PANEL Command33
        type LIST Text1 qW1:"<>;я
        dump LIST
        key LIST Grid1 Enter
        click LIST Command1)");

    EXPECT_EQ(seen.text(list, "Text1"), "ЙЦ1ЖЭБЮ;Я");
    EXPECT_EQ(seen.boxes().back(), " НЕТ ЛПУ В БД ");
    // With no row found, neither Enter nor the status button opens another form.
    EXPECT_EQ(seen.openedForms().back(), list);
}

TEST_F(Lists, TheStatusFormStaysWithItsOrganisation) {
    // The first code is wrong and gives a box without the status form. The second prompt is opened
    // on 12, and the list then moves to 57 while it waits; the status must still be stored for 12.
    const Transcript seen = driveLists(R"(
        click PANEL Command33
        click LIST Command1
        type PROMPT Text3 1234
        click PROMPT Command1
        click LIST Command1
        row LIST Grid1 3
        key LIST Grid1 Enter
        key EDIT EDIT Esc
        type PROMPT Text3 7777
        click PROMPT Command1
        row STATUS Optiongroup2 6
        click STATUS Command1)");

    EXPECT_TRUE(seen.boxes().contains("Неверен пароль для работы с программой"));
    EXPECT_EQ(seen.openedForms().count("statys_f14_tfoms"), 1);
    EXPECT_EQ(seen.boxes().back(), "ЗАПРОС ОБРАБОТАН");
    EXPECT_EQ(organisation("12").number("s_0"), 1);
    EXPECT_EQ(organisation("12").trimmed("tn_0"), "Санаторно-куротная");
    EXPECT_EQ(organisation("12").trimmed("cn_0"), "Муниципальный");
    // 57 was the current row of the list when the status was stored, so any code here would mean
    // that the form had followed the list.
    EXPECT_EQ(organisation("57").sum({"s_0", "t_0", "c_0"}), 0);
}

TEST_F(Lists, TheStatusOfTheFirstRowShowsAtOnceAndItsPromptAndFormStandAboveTheList) {
    const Transcript seen = driveLists(R"(
        click PANEL Command33
        dump LIST
        click LIST Command1
        dump PROMPT
        type PROMPT Text3 7777
        click PROMPT Command1
        dump STATUS
        key STATUS STATUS Esc)");

    EXPECT_EQ(seen.text(list, "Text2"), "Поликлиника");
    EXPECT_EQ(seen.ownerOf("pol_2007oqu_f14"), list);
    // An owned form stands above its owner, so both must belong to the list and not to the panel.
    EXPECT_EQ(seen.ownerOf("statys_f14_tfoms"), list);
    // The options that store a code without a name are named by the code.
    EXPECT_EQ(seen.text("statys_f14_tfoms", "Optiongroup2.Option6"), "Санаторно-курортная");
    EXPECT_EQ(seen.text("statys_f14_tfoms", "Optiongroup2.Option7"), "Код 7");
    EXPECT_EQ(seen.text("statys_f14_tfoms", "Optiongroup2.Option10"), "Код 0");
    EXPECT_EQ(seen.valuesOf("close", "form").back(), "statys_f14_tfoms");
}

TEST_F(Lists, AStatusWithoutItsRowIsNotReportedAsStored) {
    // The fixture has no organisation 99. The stop box must be the sole one, with no message of
    // success beside it.
    run([](Session& running) { storeStatus(running, {"99", "Нет", {1, 1, 1}}); });
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"НЕТ ДАННОГО ЛПУ в БД", Icon::Stop, "ВНИМАНИЕ !!!! "}));
}

TEST_F(Lists, TheAccountingListTakesTheStatusFromTheDirectory) {
    // Begins with a line break and ends without one, so what follows it has to bring its own.
    const QString fixStatus = R"(
        click ACCOUNTS Command1
        type PROMPT Text3 7777
        click PROMPT Command1
        click STATUS Command1)";
    // 33 is in f14_lpu but not in the accounting list, where the search stops at row 2, on 57. The
    // first round still corrects 33, the code typed; choosing row 2 then makes 57 the one to
    // correct.
    const Transcript seen = driveLists("click PANEL Command34\n type ACCOUNTS Text1 33\n dump ACCOUNTS" + fixStatus +
                                       "\n row ACCOUNTS Grid1 2" + fixStatus);

    EXPECT_EQ(seen.control(accounts, "Grid1")["row"].toInt(), 2);
    EXPECT_EQ(organisation("33").trimmed("tn_0"), "Диспансеры");
    EXPECT_EQ(organisation("57").number("c_0"), 1);
    // The accounting row of 57 has 5 here; the 0 shows that the status came from f14_lpu.
    EXPECT_EQ(organisation("57").number("t_0"), 0);
    EXPECT_EQ(organisation("12").number("c_0"), 0);
}

TEST_F(Lists, PrintingTheAccountingListForgetsTheSearch) {
    // Same search as above, but printing comes before the status button. The form then opens for
    // 57, the row on which the grid stands, and no longer for the 33 typed.
    const Transcript seen = driveLists(R"(
        click PANEL Command34
        type ACCOUNTS Text1 33
        click ACCOUNTS Command3
        click ACCOUNTS Command1
        type PROMPT Text3 7777
        click PROMPT Command1
        dump STATUS)");
    EXPECT_EQ(seen.text("statys_f14_tfoms", "txtLpu_name"), "Больница");
}

TEST_F(Lists, TheAccountingFormTotalsAndWritesOnlyTheRowThatItShows) {
    // Enter on row 2 while the form for 12 is open opens no second one, so the form is opened
    // twice in three tries. The last opening shows 57 and closes without an edit.
    const Transcript seen = driveLists(R"(
        click PANEL Command34
        key ACCOUNTS Grid1 Enter
        type ENTRY s_02_3 2
        type ENTRY s_08_3 5
        type ENTRY lpu_name Другое имя
        row ACCOUNTS Grid1 2
        key ACCOUNTS Grid1 Enter
        key ENTRY s_08_3 Esc
        key ACCOUNTS Grid1 Enter
        key ENTRY ENTRY Esc
        click ACCOUNTS Command3)");

    const Record edited = db.f14_f_lpu.first();
    EXPECT_EQ(seen.openedForms().count(entry), 2);
    // The typed 2 in s_02_3 and the stored 1 in s_03_3 give 3 in place of 9; the 5 in s_08_3 is
    // not part of this total. s_01_4 keeps its 6 because nothing in that column was edited.
    EXPECT_EQ(edited.number("s_01_3"), 3);
    EXPECT_EQ(edited.number("s_01_4"), 6);
    EXPECT_EQ(edited.trimmed("lpu_name"), "Поликлиника");
    EXPECT_EQ(edited.date("data_ras"), QDate(2020, 7, 15));
    // 57 has no parts that would add up to 8, so the total must not be computed for a form that is
    // merely opened and closed.
    EXPECT_EQ(db.f14_f_lpu.last().number("s_01_3"), 8);
    EXPECT_THAT(seen.printed("struktr_lpu_bux").toStdString(), HasSubstr("12 Поликлиника 3 2 0 1 0 0 0 0 0 5"));
}

// Esc on the placeholder must end in the box and add no row to the empty table.
TEST_F(Lists, AnEmptyAccountingListOpensAPlaceholderThatWritesNothing) {
    db.f14_f_lpu.clear();
    const Transcript seen = driveLists(R"(
        click PANEL Command34
        key ACCOUNTS Grid1 Enter
        dump ENTRY
        key ENTRY ENTRY Esc)");

    EXPECT_EQ(seen.text(entry, "lpu_name"), "  НЕТ ЛПУ В БД");
    EXPECT_EQ(seen.boxes().back(), "НЕТ ДАННОГО ЛПУ в БД");
    EXPECT_TRUE(db.f14_f_lpu.isEmpty());
}

TEST_F(Lists, TheComparisonListsTheDifferencesAndStaysOpen) {
    addSubmission(db.med14_s, "57", {{"staz_1", 2}, {"stom_31", 3}});
    // Prepares the data that the comparison form works on, so it must run before the script. A
    // failed ASSERT leaves the lambda and not the test.
    run([this](Session& running) {
        ASSERT_TRUE(fetchStructure(running, organisation("57")));
        addReportedCounts(running);
    });
    // Esc twice must not close the form, as both buttons are pressed after it.
    const Transcript seen = driveLists(R"(
        run stryk_lpu_f14_tfoms_n
        key stryk_lpu_f14_tfoms_n stryk_lpu_f14_tfoms_n Esc
        key stryk_lpu_f14_tfoms_n stryk_lpu_f14_tfoms_n Esc
        click stryk_lpu_f14_tfoms_n Command1
        key form_f14_ohib Grid1 Esc
        click stryk_lpu_f14_tfoms_n Command2)");

    EXPECT_EQ(seen.valuesOf("box", "title").back(), "ВНИМАНИЕ !!!! ОШИБОК =          1");
    // staz_1 is 2 on both sides and gives no row. stom_31 is 0 against the reported 3, so the one
    // difference is 0 - 3 = -3.
    ASSERT_EQ(db.ohib_f14.size(), 1);
    EXPECT_EQ(db.ohib_f14.first().trimmed("ohib"),
              "Стр.48(норма) =           0.00 не <> стр.48(ЛПУ) =           3.00 разн.=         -3.00");
    EXPECT_EQ(db.ohib_f14.first().trimmed("lpu_name"), "99001");
    EXPECT_EQ(seen.valuesOf("close", "form").back(), "stryk_lpu_f14_tfoms_n");
}

TEST_F(Lists, TheEarlierPanelCarriesReportedCountsIntoTheDirectory) {
    // The directory row has no counts, so the 7 found at the end can come from the submission
    // alone, stored when Esc closes the structure form.
    addSubmission(db.f14_lpu, "99");
    addSubmission(db.med14_s, "99", {{"staz_1", 7}});
    driveLists(R"(
        run fezu2_f14_tfoms_s
        click fezu2_f14_tfoms_s Command30
        key EDIT EDIT Esc)");
    EXPECT_EQ(organisation("99").number("staz_1"), 7);
}

}  // namespace
}  // namespace ezu::structure
