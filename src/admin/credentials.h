#pragma once

#include <QString>

#include "app/accounts.h"

namespace ezu::admin {

/// The name under which `setSecret` takes the password of the exchange archives.
inline constexpr auto exchangePasswordName = "exchange-password";

/// Adds the account to an installation, or replaces the one of its edition and login.
void setAccount(const QString& rootFolder, const Account& account, const QString& password);

/// `name` is the exchange password's or that of an access code.
void setSecret(const QString& rootFolder, const QString& name, const QString& value);

}  // namespace ezu::admin
