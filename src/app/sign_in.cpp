#include "app/sign_in.h"

#include <QFile>
#include <QLocale>

#include "app/accounts.h"
#include "platform/text/code_page.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

/// A log that cannot be written keeps nobody from working.
void writeToLog(const Session& session, const QString& event) {
    const QDateTime now = session.clock.now();
    const QString line =
        QString("%1 %2 - %3\r\n")
            .arg(dateText(now.date(), session.yearDigits), QLocale::c().toString(now.time(), "hh:mm:ss AP"), event);
    QFile log(session.dataPath("InStaff.log"));
    if (log.open(QFile::Append)) log.write(encode(line, CodePage::Windows1251));
}

std::optional<Account> lookUp(Session& session, const QString& login, const QString& password) {
    try {
        return findAccount(session.readTable(session.dataPath(accountsFile)), session.edition, login, password);
    } catch (const Failure&) {
        // Accounts that cannot be read admit nobody.
        return std::nullopt;
    }
}

}  // namespace

bool signIn(Session& session, const QString& login, const QString& password) {
    writeToLog(session, "Запуск программы");
    const std::optional<Account> account = lookUp(session, login.trimmed(), password.trimmed());
    if (!account) {
        session.ui.show({"Пароль или имя пользователя не зарегистрировано !", Icon::Stop, "Нарушение"});
        writeToLog(session, "Ошибочный пароль");
        return false;
    }
    session.kod0 = account->code;
    session.naim0 = account->name;
    session.adr0 = account->address;
    return true;
}

}  // namespace ezu
