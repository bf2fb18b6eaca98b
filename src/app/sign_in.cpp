#include "app/sign_in.h"

#include "app/accounts.h"
#include "app/staff_log.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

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
