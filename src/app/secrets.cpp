#include "app/secrets.h"

#include <algorithm>

#include "app/digest.h"

namespace ezu {
namespace {

constexpr auto exchangePasswordKey = "exchange/password";
constexpr char afterSalt = ':';

QString keyOf(AccessCode code) {
    return "access/" + std::ranges::find(accessCodes(), code, &NamedAccessCode::code)->name;
}

}  // namespace

const std::vector<NamedAccessCode>& accessCodes() {
    using enum AccessCode;
    static const std::vector<NamedAccessCode> codes{
        {FundLoad, "fund-load", "the fund panel's load of the department statistics"},
        {WorkbookLoad, "workbook-load", "the fund panel's exchange through the fixed workbook template"},
        {SecondWorkbook, "workbook-second", "the fund panel's workbook export and its older import"},
        {OrganisationLoad, "organisation-load", "the organisation panel's workbook import"},
        {InsurerLoad, "insurer-load", "the load of the insurers' payments"},
        {Payments, "payments", "the recomputation of the payments"},
        {Administration, "administration", "an organisation's status form"},
    };
    return codes;
}

void setAccessCode(Settings& settings, AccessCode code, const QString& value) {
    const Digest digest = Digest::of(value);
    settings.set(keyOf(code), digest.salt + afterSalt + digest.hash);
}

bool isAccessCode(const Settings& settings, AccessCode code, const QString& typed) {
    const QString stored = settings.text(keyOf(code));
    return Digest{stored.section(afterSalt, 0, 0), stored.section(afterSalt, 1)}.matches(typed);
}

bool admits(Session& session, AccessCode code, const QString& typed, int timeout) {
    if (isAccessCode(session.settings, code, typed)) return true;
    session.ui.show({"Неверен пароль для работы с программой", Icon::Stop, "ВНИМАНИЕ", timeout});
    return false;
}

QString exchangePassword(const Settings& settings) {
    return settings.required(exchangePasswordKey);
}

void setExchangePassword(Settings& settings, const QString& password) {
    settings.set(exchangePasswordKey, password);
}

}  // namespace ezu
