/*
 * Opens forms on the session's desktop and works them through their controls, while
 * RecordingDialogs collects the boxes and failures. The control template finds a widget by form
 * and name, both for the simulated user of the first test and for the enter method of the prompts.
 * The first test loads a sample region and carries its data on through the payment and control
 * steps; the others check two payment prompts that have separate codes.
 */
#include "admin/sample/sample.h"
#include "app/secrets.h"
#include "app/start_up.h"
#include "normatives/money_control.h"
#include "normatives/payment_loads.h"
#include "normatives/preparation.h"
#include "normatives/windows/load_form.h"
#include "normatives/windows/payment_prompts.h"
#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu::normatives {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Throws when the form is not open or has no such control, so a caller never gets a null pointer.
// The name has to be the Qt object name, and Control the widget's type.
template <class Control>
Control& control(Session& session, const QString& form, const QString& name) {
    const Form* window = findOpenForm(session.desktop, form);
    Control* found = window ? window->findChild<Control*>(name) : nullptr;
    if (!found) throw std::runtime_error(("no open " + form + " with " + name).toStdString());
    return *found;
}

TEST(SampleRegion, LoadsFromTheFormAndPassesTheMoneyControl) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    RecordingDialogs ui;
    RecordingOutput output;
    Session session(Edition::Fund, root.path(), ui, output);
    ASSERT_TRUE(startUp(session));

    QStringList statuses;
    // Plays the user while the load form waits. The old path is selected first so that insert
    // replaces it. ST2006 loads; ST2009 fails and has to clear the status left by the first load.
    // cmdExit then closes the form.
    ui.onWait = [&] {
        const QString form = "zagr_st_nr_tfoms";
        for (const char* path : {"bd_f14/IMPORT/ST2006.DBF", "bd_f14/IMPORT/ST2009.DBF"}) {
            control<TextBox>(session, form, "per_2").selectAll();
            control<TextBox>(session, form, "per_2").insert(path);
            control<QPushButton>(session, form, "Command2").click();
            statuses << control<TextBox>(session, form, "per1").text().simplified();
        }
        control<QPushButton>(session, form, "cmdExit").click();
    };
    // controlMoney has to come last, because the final check reads the last box.
    for (const auto action :
         {loadRegionVolumes, updateInsurerPayments, totalFundPayments, prepareTotals, controlMoney}) {
        session.desktop.run([&] { action(session); });
    }

    EXPECT_THAT(ui.failures, ElementsAre(HasText("ST2009.DBF")));
    EXPECT_THAT(statuses, ElementsAre("Успешная обработка !!!!!!", ""));
    EXPECT_EQ(ui.boxes.back().text, "ЗАПРОС ОБРАБОТАН УСПЕШНО !!! ОШИБОК НЕТ");
}

struct PaymentPrompts : FundTest {
    PaymentPrompts() {
        setAccessCode(session.settings, AccessCode::InsurerLoad, "1111");
        setAccessCode(session.settings, AccessCode::Payments, "2222");
    }

    void enter(const QString& form, const QString& code) {
        control<TextBox>(session, form, "Text1").setText(code);
        control<QPushButton>(session, form, "Command1").click();
    }
};

TEST_F(PaymentPrompts, RecomputationNeedsADirectoryAndItsOwnCode) {
    run(openPaymentRecomputation);
    EXPECT_THAT(ui.openedForms, IsEmpty());

    addRow(db.f14_lpu, {{"lpu_cod", "57"}});
    addRow(db.smo_itg_2009, {{"kod", "57"}, {"s_itg_s", 300}});
    // The record is kept across both rounds and must show the change made to its row: 0 after the
    // refused code, 300 after the right one.
    const Record form = addSubmission(db.med14_s, "57");
    for (const auto& [code, paid] : {std::pair{"1111", 0}, std::pair{"2222", 300}}) {
        run(openPaymentRecomputation);
        enter("pol_2008oqu_f14", code);
        EXPECT_EQ(form.number("staz_71"), paid);
    }
    EXPECT_THAT(ui.texts(), ElementsAre("Неверен пароль для работы с программой", "ЗАПРОС ОБРАБОТАН УСПЕШНО"));
}

// Reading the field at the end also proves that the form is still open, since control would throw
// otherwise.
TEST_F(PaymentPrompts, InsurerLoadStaysOpenWhenAFileIsMissing) {
    run(openInsurerLoad);
    enter("pol_2009oqu_f14", "1111");
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)", Icon::Stop, "smo1.DBF"}));
    EXPECT_EQ(control<TextBox>(session, "pol_2009oqu_f14", "Text1").text(), "1111");
}

}  // namespace
}  // namespace ezu::normatives
