/*
 * Checks the loaded period for the merges and their undo, and describes the two payment tables
 * they work on.
 */
#include "merge/run.h"

#include "db/payments.h"
#include "normatives/loaded_period.h"

namespace ezu::merge {

bool acceptLoadedPeriod(Session& session, const QString& anyLoadMonth) {
    const normatives::LoadedPeriod loaded(session.db.st_nr_s);
    const Period period = session.reportingPeriod();
    // With "12" given, a December report accepts volumes of any month of its year.
    if (loaded.matches(period) || (loaded.hasYearOf(period) && padded(period.month, 2) == anyLoadMonth)) return true;
    // The answer changes nothing: the period is refused either way.
    session.ui.ask(loaded.refusal(period), Choices::YesNoCancel, Answer::Yes);
    return false;
}

std::vector<PaymentTable> paymentTables(Database& db) {
    const FieldList& fund = paymentFields::fundParts();
    const FieldList insurers = paymentFields::allInsurers().all();
    return {
        {db.tfoms_2009, "cod", "tfoms_2010", fund, fund + FieldList{"sum_itg"}},
        {db.smo_itg_2009, "kod", "smo_itg_2010", insurers, insurers},
    };
}

}  // namespace ezu::merge
