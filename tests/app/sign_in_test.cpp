/*
 * Signs in against accounts stored on disk and checks what a session, the dialogs and the log hold
 * afterwards. The fixture writes its accounts table before each test body runs, so signIn reads
 * them as data of the installation, and tests that damage that file or block the log do so after
 * the fixture has finished.
 */
#include "app/sign_in.h"

#include "app/accounts.h"
#include "platform/files/files.h"
#include "platform/text/text_files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using testing::ElementsAre;

const Box refusal{"Пароль или имя пользователя не зарегистрировано !", Icon::Stop, "Нарушение"};

struct SignIn : OrganisationTest {
    SignIn() {
        Table accounts = Table::read(accountsPath);
        putAccount(accounts, {Edition::Organisation, "LPU001", "p3", "Первая", "Адрес 1"}, Digest::of("first"));
        // This code differs from LPU001's only in the case of one letter, so a lookup that ignored
        // case could hand Первая's data to LPU002.
        putAccount(accounts, {Edition::Organisation, "LPU002", "P3", "Вторая", "Адрес 2"}, Digest::of("second"));
        putAccount(accounts, {Edition::Fund, fundLogin, "99001", "Фонд", "Адрес"}, Digest::of("12345"));
        accounts.write(accountsPath);
    }

    const QString accountsPath = session.dataPath(accountsFile);
    const QString logPath = session.dataPath("InStaff.log");
};

TEST_F(SignIn, GivesTheAccountsOrganisation) {
    EXPECT_TRUE(signIn(session, " LPU002 ", " second "));
    EXPECT_EQ(session.kod0 + '|' + session.naim0 + '|' + session.adr0, "P3|Вторая|Адрес 2");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SignIn, RefusesAnythingButAWholeLoginAndPasswordOfItsEdition) {
    // Near misses on both sides: the password cut to firs or lengthened to first1, the login cut,
    // lengthened or in lower case, and another account's password.
    const std::pair<QString, QString> attempts[]{
        {"VNV645", ""},       {"LPU001", ""},      {"LPU001", "firs"},   {"LPU001", "first1"}, {"LPU00", "first"},
        {"LPU0011", "first"}, {"lpu001", "first"}, {"LPU001", "second"}, {"TFOMSV", "12345"},  {"", ""},
    };
    for (const auto& [login, password] : attempts) {
        // Without this the boxes of earlier attempts would pile up, and ElementsAre(refusal)
        // demands exactly one.
        ui.clear();
        EXPECT_FALSE(signIn(session, login, password)) << login.toStdString() << ' ' << password.toStdString();
        EXPECT_THAT(ui.boxes, ElementsAre(refusal));
        EXPECT_EQ(session.kod0, "57");
    }
}

TEST_F(SignIn, UnreadableAccountsAdmitNobody) {
    writeFile(accountsPath, "damaged");
    EXPECT_FALSE(signIn(session, "LPU001", "first"));
    removeFile(accountsPath);
    EXPECT_FALSE(signIn(session, "LPU001", "first"));
    EXPECT_THAT(ui.boxes, ElementsAre(refusal, refusal));
}

TEST_F(SignIn, EveryAttemptIsAppendedToTheLog) {
    signIn(session, "LPU001", "wrong");
    // The log date follows the session's setting at the time of each attempt: 15.07.2020 before
    // this line, 15.07.20 after it.
    session.yearDigits = YearDigits::Two;
    signIn(session, "LPU001", "first");

    const QString time = " [01][0-9]:[0-9]{2}:[0-9]{2} [AP]M - ";
    const QByteArray log = readFile(logPath);
    ASSERT_TRUE(log.startsWith(utf8FileMark()));
    EXPECT_THAT(QString::fromUtf8(log.mid(utf8FileMark().size())),
                MatchesPattern("15.07.2020" + time + "Запуск программы\r\n" + "15.07.2020" + time +
                               "Ошибочный пароль\r\n" + "15.07.20" + time + "Запуск программы\r\n"));
}

TEST_F(SignIn, NeedsNoLog) {
    makeFolder(logPath);
    EXPECT_TRUE(signIn(session, "LPU001", "first"));
}

}  // namespace
}  // namespace ezu
