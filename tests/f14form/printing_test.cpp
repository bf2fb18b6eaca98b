/*
 * Runs the print actions of form 14 on two one-row buffers and checks which layouts come out, in
 * what order and with what text. Both buffers start from the same record, one under code 57, the
 * other under 99001. printed() runs an action and condenses its documents to one line;
 * printedHtml() then reads the pages of that same run, so it must be called afterwards. The later
 * tests spoil the status, the match with the session or the buffer itself.
 */
#include "f14form/printing.h"

#include "support/installation.h"

namespace ezu::f14form {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Printing : FundTest {
    Printing() {
        session.werty = 1;
        // summary is a member and so is filled before this body runs.
        db.f14_med.append(summary).set("lpu_cod", QString("57"));
    }

    /// The layouts of a print, with a "+" before those that go on with the page numbers, and before the first of a
    /// job the name that its prompt gives it, if any.
    QString printed(const Action& print, const std::deque<Answer>& answers = {}) {
        // Documents or boxes left from an earlier print would otherwise be counted with those of
        // this one.
        output.documents.clear();
        ui.clear();
        ui.answers = answers;
        run(print);
        QStringList layouts;
        for (const Document& document : output.documents) {
            if (!document.job.isEmpty()) layouts << "«" + document.job + "»";
            layouts << (document.continuesPageNumbers ? "+" : "") + document.layout.mid(QString("forma_f14_").size());
        }
        return layouts.join(' ');
    }

    QString printedHtml() const {
        QString html;
        for (const Document& document : output.documents) html += document.html;
        return html;
    }

    const Record summary = addSubmission(
        db.f14_med_foms, "99001",
        {{"pr", "*"}, {"lpu_name", "Свод <области>"}, {"ruk_0", "Иванова"}, {"amb_13", 111}, {"stom_20", 222}});
};

TEST_F(Printing, EveryChainPrintsAFormThatCanBeSigned) {
    const auto older = [](const char* first) { return [first](Session& run) { offerOlderSummary(run, first); }; };
    struct Case {
        Action print;
        QString layouts;
        std::deque<Answer> answers;
    };
    // A No does not stop the offers here: it selects 2s_tfoms in the eight sheets, where a Yes
    // selects the _nov layouts.
    const std::vector<Case> cases{
        {printCurrentForm,
         "«1 из 2: титульный лист – ДН.СТАЦИОНАР» oms_00 oms_01n oms_02n +oms_03n "
         "«2 из 2: САНАТОРИЙ – Лист №6» oms_04n +oms_06n"},
        {printOlderForm, "oms_00 oms_01 oms_02 +oms_03"},
        {previewCurrentSummary, "oms_00f oms_01nf oms_02nf oms_03nf oms_04nf oms_06nf"},
        {older("forma_f14_oms_00f1"), "oms_00f1 oms_01f oms_02f +oms_03f", {Answer::Yes}},
        {older("forma_f14_oms_00f2"), "oms_00f2 oms_01f oms_02f +oms_03f", {Answer::No}},
        {printEightSheetSummary, "tfoms 0_tfoms 1_tfoms +2_tfoms"},
        {offerEightSheetSummary, "tfoms 0_tfoms_nov 1_tfoms_nov +2_tfoms", {Answer::Yes}},
        {offerEightSheetSummary, "tfoms 0_tfoms 1_tfoms +2s_tfoms", {Answer::No}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(printed(test.print, test.answers), test.layouts);
        // 333 is the total of the visits, which the buffer does not hold yet.
        for (const char* part : {"Свод &lt;области&gt;", "июнь 2020", "222,00", "333,00", "Иванова"}) {
            EXPECT_TRUE(printedHtml().contains(part)) << part << " in " << test.layouts.toStdString();
        }
    }
    // The 111 + 222 = 333 shown on the pages must not be written back to the record.
    EXPECT_EQ(summary.number("stom_222"), 0);
}

TEST_F(Printing, AnyStatusButACleanOneIsAskedAbout) {
    db.f14_med.first().set("pr", QString("W"));
    EXPECT_EQ(printed(printCurrentForm), "");
    EXPECT_THAT(ui.texts(), ElementsAre("Вы действительно хотите печатать форму F-14 без отработки ошибок ?"));
    printed(printCurrentForm, {Answer::Yes});
    // The count covers both calls: the refused one adds nothing and the accepted one prints the
    // form's two jobs.
    EXPECT_EQ(output.printJobs, 2);
}

TEST_F(Printing, ARecordOfAnotherOrganisationOrPeriodGivesPagesWithoutData) {
    const auto printsNoData = [this](const Action& print, const std::deque<Answer>& answers = {}) {
        EXPECT_NE(printed(print, answers), "");
        EXPECT_TRUE(printedHtml().contains("Нет данных"));
        EXPECT_FALSE(printedHtml().contains("222,00"));
    };
    session.werty = 0;
    printsNoData(printOlderForm);
    session.kod0 = "57";
    // With werty at 0 the record's code has to match kod0, so 57 brings the figures back, but the
    // summary under 99001 stays without data.
    printed(printOlderForm);
    EXPECT_TRUE(printedHtml().contains("222,00"));
    printsNoData(printEightSheetSummary);
    session.mes0 = "5 ";
    printsNoData(printOlderForm);
    EXPECT_THAT(ui.boxes, IsEmpty());

    // An empty buffer has a blank status: the question comes first, and a Yes prints the pages.
    db.f14_med_foms.clear();
    EXPECT_EQ(printed(offerEightSheetSummary, {Answer::No, Answer::No}), "");
    // The first No merely picks the layouts; the second answer belongs to the status question and
    // decides whether pages come out.
    printsNoData(offerEightSheetSummary, {Answer::No, Answer::Yes});
    EXPECT_EQ(ui.boxes.size(), 2);
}

TEST_F(Printing, AnEmptyBufferIsPreviewedWithoutFigures) {
    db.f14_med_foms.clear();
    EXPECT_NE(printed(previewCurrentSummary), "");
    EXPECT_FALSE(printedHtml().contains("0,00"));
}

}  // namespace
}  // namespace ezu::f14form
