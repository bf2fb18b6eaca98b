/*
 * Keeps the access codes and the exchange password in the settings. A code is stored as a digest
 * and checked by hashing what was typed, while the password is stored and read back as text.
 * Writing and checking a code both get their settings key from keyOf, which looks up the name in
 * accessCodes.
 */
#include "app/secrets.h"

#include <algorithm>

#include "app/digest.h"

namespace ezu {
namespace {

constexpr auto exchangePasswordKey = "exchange/password";
// Hex text holds no colon, so the first one splits salt from hash without doubt.
constexpr char afterSalt = ':';

QString keyOf(AccessCode code) {
    // FundLoad gives "access/fund-load". The result of the search is used at once, so each
    // AccessCode needs a row in accessCodes.
    return "access/" + std::ranges::find(accessCodes(), code, &NamedAccessCode::code)->name;
}

}  // namespace

const std::vector<NamedAccessCode>& accessCodes() {
    using enum AccessCode;
    // The names are part of the stored keys: after renaming one, the digest saved under the old
    // name is no longer found.
    static const std::vector<NamedAccessCode> codes{
        {FundLoad, "fund-load", "панель фонда, вкладка «Форма № 14»: «ЗАГР. LPU_OTD»"},
        {WorkbookLoad, "workbook-load",
         "панель фонда, вкладка «Книги EXEL», группа «Прежний шаблон (по паролю входа)»"},
        {SecondWorkbook, "workbook-second",
         "панель фонда, вкладка «Книги EXEL»: «ПЕРЕДАЧА в EXEL 14-ОМС» выбранной МО, «ПРИЕМ с EXEL(ст)»"},
        {OrganisationLoad, "organisation-load", "панель МО: «ПРИЕМ с EXEL ф.№14-ОМС»"},
        {InsurerLoad, "insurer-load", "загрузка оплат СМО (ezu-service fund pol_2009oqu_f14)"},
        {Payments, "payments", "панель фонда, вкладка «Форма № 14»: «ИЗМ.ОПЛАТ»"},
        {Administration, "administration", "«СТАТУС ЛПУ» в списках «СПИСОК ЛПУ» и «СТРУКТУРА ЛПУ»"},
    };
    return codes;
}

void setAccessCode(Settings& settings, AccessCode code, const QString& value) {
    // Each call draws a new salt, so the same code set twice is stored as different text.
    const Digest digest = Digest::of(value);
    settings.set(keyOf(code), digest.salt + afterSalt + digest.hash);
}

bool isAccessCode(const Settings& settings, AccessCode code, const QString& typed) {
    const QString stored = settings.text(keyOf(code));
    // An unset code yields an empty salt and hash, which matches refuses by their size.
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
