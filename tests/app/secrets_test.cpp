#include "app/secrets.h"

#include <QFile>
#include <QOperatingSystemVersion>

#include "app/windows/access_prompt.h"
#include "platform/files/files.h"
#include "platform/ui/windows/form.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::ElementsAre;

struct Secrets : FundTest {
    const QString settingsPath = session.root.path(Settings::fileName);
};

TEST_F(Secrets, AnAccessCodeMatchesWholeAndOnlyOnceItIsSet) {
    EXPECT_FALSE(isAccessCode(session.settings, AccessCode::Payments, ""));
    setAccessCode(session.settings, AccessCode::Payments, "code-4711");

    EXPECT_TRUE(isAccessCode(session.settings, AccessCode::Payments, "code-4711"));
    for (const char* wrong : {"", "code-471", "code-47110"}) {
        EXPECT_FALSE(isAccessCode(session.settings, AccessCode::Payments, wrong));
    }
    EXPECT_FALSE(isAccessCode(session.settings, AccessCode::InsurerLoad, "code-4711"));
    EXPECT_FALSE(readFile(settingsPath).contains("code-4711"));
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
        GTEST_SKIP()
            << "ezu.ini is not yet kept to its owner on Windows, whose access lists Qt's permissions do not set";
    }
    EXPECT_FALSE(QFile::permissions(settingsPath).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Secrets, SettingsKeepTheirPunctuation) {
    setExchangePassword(session.settings, "@a,\"; ");
    EXPECT_EQ(exchangePassword(session.settings), "@a,\"; ");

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
        return findOpenForm(session.desktop, "prompt") != nullptr;
    };

    openAccessPrompt(session, prompt);
    EXPECT_FALSE(staysOpenAfter("555"));
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"Неверен пароль для работы с программой", Icon::Stop, "ВНИМАНИЕ", 3000}));
    EXPECT_EQ(admissions, 0);

    openAccessPrompt(session, prompt);
    EXPECT_TRUE(staysOpenAfter("5555"));
    EXPECT_FALSE(staysOpenAfter("5555"));
}

}  // namespace
}  // namespace ezu
