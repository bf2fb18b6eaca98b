/*
 * Runs each edition from sign-in to its end with a scripted user, and checks whether the user got
 * in, which windows opened and which boxes appeared. A WholeRun does its work in the constructor:
 * it registers an account for each edition, installs the handler for the moments when the program
 * waits, and calls runEdition. The tests then read what the recorder and the session hold. The
 * last test calls runModule directly.
 */
#include "editions/edition.h"

#include "admin/credentials.h"
#include "platform/files/files.h"
#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu {
namespace {

using enum Edition;
using testing::ElementsAre;

const Box refusal{"Пароль или имя пользователя не зарегистрировано !", Icon::Stop, "Нарушение"};
const Box notProcessed{"ЗАПРОС НЕ ОБРАБОТАН          0", Icon::Stop, "ВНИМАНИЕ !"};

/// A whole run whose user does one thing in the sign-in window and closes every later one.
struct WholeRun : TemporaryInstallation {
    WholeRun(Edition edition, const std::function<void(Form&)>& atSignIn) : session(edition, root(), ui, output) {
        admin::setAccount(root(), {Organisation, "LPU001", "57", "Больница", "Адрес"}, "mo-password");
        admin::setAccount(root(), {Fund, fundLogin, "99001", "Фонд", "Адрес"}, "12345");
        // Set before runEdition, which waits for the user inside the call. The prefix matches
        // passin_f14 and passin_f14_tfoms alike; any later window is closed at once so that the
        // run can end.
        ui.onWait = [&] {
            auto& front = dynamic_cast<Form&>(*session.desktop.views().back());
            front.objectName().startsWith("passin") ? atSignIn(front) : front.closeView();
        };
        entered = runEdition(session);
    }

    // Declared before session, whose constructor is handed both.
    RecordingDialogs ui;
    RecordingOutput output;
    Session session;
    bool entered = false;
};

/// An empty login leaves the one that the window offers.
auto typing(const QString& login, const QString& password) {
    return [=](Form& form) {
        if (!login.isEmpty()) form.findChild<QLineEdit*>("Text1")->setText(login);
        form.findChild<QLineEdit*>("Text2")->setText(password);
        form.findChild<QPushButton*>("Command1")->click();
    };
}

TEST(Editions, ASignedInUserGetsTheEditionsPanel) {
    const WholeRun organisation(Organisation, typing("LPU001", "mo-password"));
    EXPECT_TRUE(organisation.entered);
    EXPECT_EQ(organisation.session.kod0, "57");

    const WholeRun fund(Fund, typing({}, "12345"));
    EXPECT_TRUE(fund.entered);
    EXPECT_EQ(fund.session.kod0, "99001");
    EXPECT_THAT(fund.ui.openedForms, ElementsAre("passin_f14_tfoms", "fezu2_f14_tfoms"));
}

TEST(Editions, ARefusalEndsTheRun) {
    // The password is right for LPU001, but the login stays the one that the window offers, and
    // that pair is refused.
    const WholeRun organisation(Organisation, typing({}, "mo-password"));
    EXPECT_FALSE(organisation.entered);
    EXPECT_THAT(organisation.ui.boxes, ElementsAre(refusal, notProcessed));
    EXPECT_THAT(organisation.ui.openedForms, ElementsAre("passin_f14"));

    const WholeRun fund(Fund, typing({}, "1234"));
    EXPECT_FALSE(fund.entered);
    // Unlike the organisation's edition, the fund's adds no second box after the refusal.
    EXPECT_THAT(fund.ui.boxes, ElementsAre(refusal));
    EXPECT_THAT(fund.ui.openedForms, ElementsAre("passin_f14_tfoms"));
}

TEST(Editions, ClosingTheSignInWindowIsNoAttempt) {
    const WholeRun run(Organisation, [](Form& form) { form.close(); });
    EXPECT_FALSE(run.entered);
    EXPECT_THAT(run.ui.boxes, ElementsAre(notProcessed));
    EXPECT_FALSE(fileExists(run.session.dataPath("InStaff.log")));
}

using Modules = OrganisationTest;

TEST_F(Modules, AnUnknownOneOrOneOfTheOtherEditionDoesNotRun) {
    EXPECT_FALSE(runModule(session, "no_such_module"));
    // True means that the name is known; the refusal itself reaches the user as a failure.
    EXPECT_TRUE(runModule(session, "FORM25_TFOMS"));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("только в программе фонда")));
}

}  // namespace
}  // namespace ezu
