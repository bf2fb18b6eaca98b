#pragma once

#include <QString>
#include <vector>

#include "app/session.h"

namespace ezu {

/// The codes that guard buttons and forms. `ezu.ini` holds their digests.
enum class AccessCode {
    FundLoad,
    WorkbookLoad,
    SecondWorkbook,
    OrganisationLoad,
    InsurerLoad,
    Payments,
    Administration
};

struct NamedAccessCode {
    AccessCode code;
    /// In `ezu.ini` and on the command line of `ezu-admin secret`.
    QString name;
    /// Where the user meets it, for `ezu-admin --help`.
    QString guards;
};

const std::vector<NamedAccessCode>& accessCodes();

void setAccessCode(Settings& settings, AccessCode code, const QString& value);
/// The whole text must match. An unset code refuses everything.
bool isAccessCode(const Settings& settings, AccessCode code, const QString& typed);
/// As `isAccessCode`, but a wrong code also gets its box, which closes after `timeout` milliseconds (0: never).
bool admits(Session& session, AccessCode code, const QString& typed, int timeout = 1500);

/// The password of the exchange archives. The archiver needs it as it is, so it is no digest. Unset is a Failure.
QString exchangePassword(const Settings& settings);
void setExchangePassword(Settings& settings, const QString& password);

}  // namespace ezu
