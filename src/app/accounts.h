#pragma once

#include <QString>
#include <optional>

#include "app/digest.h"
#include "app/session.h"

namespace ezu {

/// In the database folder.
inline constexpr auto accountsFile = "pass_f14.dbf";
/// The fund edition's only user code.
inline constexpr auto fundLogin = "TFOMSV";

struct Account {
    Edition edition;
    QString login;
    /// Of the organisation. Two accounts may share one.
    QString code;
    QString name;
    QString address;
};

/// Adds the account, or replaces the one of its edition and login.
void putAccount(Table& accounts, const Account& account, const Digest& password);

std::optional<Account> findAccount(const Table& accounts, Edition edition, const QString& login,
                                   const QString& password);

}  // namespace ezu
