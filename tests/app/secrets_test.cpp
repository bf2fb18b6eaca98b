/*
 * Checks how access codes and the exchange password are kept in the settings file, and how the
 * access prompt acts on a code. The tests store secrets through the settings functions, then look
 * at the file itself, its bytes and its access. Checks that it is closed to others come last,
 * after a skip for Wine, so that the rest still run there.
 */
#include "app/secrets.h"

#include <QFile>

#include "app/windows/access_prompt.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::ElementsAre;

/// Wine maps a file's access list onto Linux permissions and keeps no list of its own, so it cannot show the one that
/// was set.
bool accessListsAreShown() {
    return !qEnvironmentVariableIsSet("WINEPREFIX");
}

struct Secrets : FundTest {
    const QString settingsPath = session.root.path(Settings::fileName);
};

TEST_F(Secrets, AnAccessCodeMatchesWholeAndOnlyOnceItIsSet) {
    // While no code is set, empty input must not match the missing one.
    EXPECT_FALSE(isAccessCode(session.settings, AccessCode::Payments, ""));
    setAccessCode(session.settings, AccessCode::Payments, "code-4711");

    EXPECT_TRUE(isAccessCode(session.settings, AccessCode::Payments, "code-4711"));
    // Nothing, one character short, one too many: a comparison by prefix, in either direction,
    // would let one of them through.
    for (const char* wrong : {"", "code-471", "code-47110"}) {
        EXPECT_FALSE(isAccessCode(session.settings, AccessCode::Payments, wrong));
    }
    EXPECT_FALSE(isAccessCode(session.settings, AccessCode::InsurerLoad, "code-4711"));
    EXPECT_FALSE(readFile(settingsPath).contains("code-4711"));
    if (!accessListsAreShown()) GTEST_SKIP() << "its last check: Wine does not show a file's access list";
    EXPECT_TRUE(isOwnerOnly(settingsPath));
}

TEST_F(Secrets, SettingsThatOthersCouldReadAreClosedBeforeASecretGoesInAndStaySoOnEachRewrite) {
    // A file written by other means: on Windows it takes the folder's access list.
    writeFile(settingsPath, "[region]\ncode=45\n");
    QFile::setPermissions(settingsPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // If the file were closed from the start, the checks below would prove nothing.
    ASSERT_FALSE(isOwnerOnly(settingsPath));

    setExchangePassword(session.settings, "first");
    // Taken between the two writes, since the second could hide a file that the first left open.
    const bool closedFirst = isOwnerOnly(settingsPath);
    setExchangePassword(session.settings, "second");
    EXPECT_EQ(exchangePassword(session.settings), "second");
    EXPECT_EQ(session.settings.regionCode(), "45");
    if (!accessListsAreShown()) GTEST_SKIP() << "its checks of access: Wine does not show a file's access list";
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(isOwnerOnly(settingsPath));
}

TEST_F(Secrets, SettingsKeepTheirPunctuation) {
    setExchangePassword(session.settings, "@a,\"; ");
    EXPECT_EQ(exchangePassword(session.settings), "@a,\"; ");

    // Replaces the whole file, so the password stored above is gone and reading it has to fail
    // with the key's name.
    writeFile(settingsPath, "[signatories]\nhead=Директор, Соколова А.В.\n");
    EXPECT_EQ(session.settings.text("signatories/head"), "Директор, Соколова А.В.");
    EXPECT_THAT(failureOf([&] { exchangePassword(session.settings); }), HasText("exchange/password"));
}

TEST_F(Secrets, ThePromptClosesAfterAWrongCodeOrFinishedWork) {
    setAccessCode(session.settings, AccessCode::InsurerLoad, "5555");
    int admissions = 0;
    const AccessPrompt prompt{"prompt", AccessCode::InsurerLoad, 3000, [&](Session&) { return ++admissions == 2; }};
    const auto staysOpenAfter = [&](const QString& typed) {
        const Form* form = findOpenForm(session.desktop, "prompt");
        form->findChild<QLineEdit*>("Text1")->setText(typed);
        form->findChild<QPushButton*>("Command1")->click();
        // Looked up again by name, since the click may have closed the form.
        return findOpenForm(session.desktop, "prompt") != nullptr;
    };

    openAccessPrompt(session, prompt);
    EXPECT_FALSE(staysOpenAfter("555"));
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"Неверен пароль для работы с программой", Icon::Stop, "ВНИМАНИЕ", 3000}));
    EXPECT_EQ(admissions, 0);

    // The wrong code closed the prompt, so it is opened anew. The first right code brings
    // admissions to 1, the work returns false and the prompt stays; the second brings it to 2 and
    // closes it.
    openAccessPrompt(session, prompt);
    EXPECT_TRUE(staysOpenAfter("5555"));
    EXPECT_FALSE(staysOpenAfter("5555"));
}

}  // namespace
}  // namespace ezu
