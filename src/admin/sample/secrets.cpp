/*
 * Gives the sample its accounts, access codes and exchange password. The fund's account comes
 * first, then numbered ones for the organisations in the order of Region::financed, whose owner
 * details are copied into each account. fundOf is shared with createSample, so the fund's account
 * and the signed-in user have the same code, name and address.
 */
#include "app/secrets.h"

#include <algorithm>

#include "admin/sample/steps.h"
#include "app/accounts.h"

namespace ezu::admin::sample {
namespace {

// All of these are published in the README, and no other kind of installation gets them.
constexpr auto fundPassword = "12345";
constexpr auto organisationPassword = "sample123456";
constexpr auto archivePassword = "demo";
const std::vector<std::pair<AccessCode, QString>> sampleCodes{
    {AccessCode::FundLoad, "111111"},       {AccessCode::WorkbookLoad, "222222"},
    {AccessCode::SecondWorkbook, "333333"}, {AccessCode::OrganisationLoad, "444444"},
    {AccessCode::InsurerLoad, "5555"},      {AccessCode::Payments, "6666"},
    {AccessCode::Administration, "7777"},
};

Account accountOf(Edition edition, const QString& login, const Organisation& owner) {
    return {edition, login, owner.code, owner.name, owner.address};
}

void addAccounts(Session& session, const Region& region) {
    // A login has room for three digits, so owners after the 999th get no account. The merging
    // organisations stand last and are the first to go without.
    constexpr size_t threeDigitLogins = 999;
    Table accounts = session.storage.open(session.dataPath(accountsFile));
    putAccount(accounts, accountOf(Edition::Fund, fundLogin, fundOf(session)), Digest::of(fundPassword));
    // A digest is slow on purpose, and a published password needs no salt for each account.
    const Digest shared = Digest::of(organisationPassword);
    const std::vector<Organisation> owners = region.financed();
    for (size_t i = 0; i < std::min(owners.size(), threeDigitLogins); ++i) {
        // Counted from 1 and filled with zeros: the first owner is LPU001, the twelfth LPU012.
        const QString login = "LPU" + QString::number(i + 1).rightJustified(3, '0');
        // The digest is calculated once before the loop and reused, so a large region doesn't pay
        // for up to 999 of them.
        putAccount(accounts, accountOf(Edition::Organisation, login, owners[i]), shared);
    }
}

}  // namespace

Organisation fundOf(const Session& session) {
    return {session.settings.fundCode(), "ZEZOR по Велигорской области", "г. Велигорск, ул. Центральная, 5"};
}

void addSecrets(Session& session, const Region& region) {
    addAccounts(session, region);
    for (const auto& [code, value] : sampleCodes) setAccessCode(session.settings, code, value);
    setExchangePassword(session.settings, archivePassword);
}

}  // namespace ezu::admin::sample
