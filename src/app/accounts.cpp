/*
 * Keeps login accounts as table rows, where edition and login together identify an account and
 * several rows may share that pair. Storing and finding both go through rowsOf(), so they agree on
 * which rows belong to a login.
 */
#include "app/accounts.h"

#include "db/rows.h"

namespace ezu {
namespace {

Records rowsOf(const Table& accounts, Edition edition, const QString& login) {
    return accounts.where([&](const Record& row) {
        return row.number("par") == static_cast<int>(edition) && row.trimmed("login") == login;
    });
}

}  // namespace

void putAccount(Table& accounts, const Account& account, const Digest& password) {
    Records rows = rowsOf(accounts, account.edition, account.login);
    // An unknown login gets one new row, so the loop below serves both adding and replacing.
    if (rows.empty()) rows.push_back(accounts.append());
    // Every row of the login, so that no earlier password stays good.
    for (const Record& row : rows) {
        setFields(row, {{"login", account.login},
                        {"pass_salt", password.salt},
                        {"pass_hash", password.hash},
                        {"kod", account.code},
                        {"naim", account.name},
                        {"adr", account.address},
                        {"par", static_cast<int>(account.edition)}});
    }
}

std::optional<Account> findAccount(const Table& accounts, Edition edition, const QString& login,
                                   const QString& password) {
    for (const Record& row : rowsOf(accounts, edition, login)) {
        // Each row has its own salt, so the password is tried against every one. A wrong password
        // and an unknown login give the same empty result.
        if (Digest{row.trimmed("pass_salt"), row.trimmed("pass_hash")}.matches(password)) {
            return Account{edition, login, row.trimmed("kod"), row.trimmed("naim"), row.trimmed("adr")};
        }
    }
    return std::nullopt;
}

}  // namespace ezu
