/*
 * Settles in the constructor which volume table and which codes a form reads, and looks the rows
 * up anew on each call. Class rows go by `volumeOwners_`, beds and payments by `code_`. The
 * regional bed row is a stored sum, which `recountRegionalBeds` has to renew before it is read.
 */
#include "f14form/norm_rows.h"

#include <algorithm>

#include "db/payments.h"
#include "db/submissions.h"
#include "db/totals.h"
#include "db/volumes.h"

namespace ezu::f14form {
namespace {

constexpr int fundCodeWidth = 5;

QString volumeOwnerCode(const Session& session) {
    const QString code = session.codeInWork().trimmed();
    // Cut short, the fund's own code would find the figures of some unrelated organisation.
    const bool isFund = code.size() == fundCodeWidth && std::ranges::all_of(code, [](QChar c) { return c.isDigit(); });
    // "12345" is returned whole, while "1234A" or a longer code goes through `organisationCode`.
    return isFund ? code : organisationCode(code);
}

}  // namespace

NormRows::NormRows(const Session& session, EntryForm form) : db_(session.db), volumes_(&db_.st_nr_s) {
    if (variantOf(form).side == Side::Organisation) {
        code_ = volumeOwnerCode(session);
        volumeOwners_ = {code_};
        return;
    }
    code_ = regionalCode;
    volumes_ = &db_.st_nr_s_foms;
    volumeOwners_ = {session.kod0.trimmed().left(fundCodeWidth)};
    // The calculations that open the current form file their rows under the regional code.
    if (form == EntryForm::form25_tfoms_n) volumeOwners_ << regionalCode;
}

Record NormRows::ofClass(const QString& careClass) const {
    for (const QString& owner : volumeOwners_) {
        // The first owner with a row wins, so the regional code counts only when the signed-in one
        // has no row for the class.
        if (const Record row = classRow(*volumes_, owner, careClass)) return row;
    }
    return {};
}

Record NormRows::beds() const {
    return bedsOf(db_, code_);
}

Record NormRows::paidByInsurers() const {
    return insurerPayments(db_, code_);
}

Record NormRows::paidByFund() const {
    return fundPayments(db_, code_);
}

void recountRegionalBeds(Database& db) {
    const Record region = bedsOf(db, regionalCode);
    if (!region) return;
    // The old total must stay out of the sum: organisations with 120 and 80 beds give 200 on every
    // run, where counting the region's row too would give 400 on the second.
    const Records organisations = withoutRegionalRow(db.koiki, "codlpu");
    for (const FieldName field : {"k_kr_stac", "k_kr_stac0", "k_dn_stac", "k_dn_stac0"}) {
        Decimal sum;
        for (const Record& row : organisations) sum += bedCount(row, field);
        region.set(field, sum.text(4, 0));
    }
}

}  // namespace ezu::f14form
