/*
 * Recomputes, for every organisation in the directory `f14_lpu`, the money from insurers, from the
 * fund and for out-of-area care, then previews it in one of two report layouts. Both entry points
 * go through recomputeFlows, which stores the figures in the directory rows inside one transaction
 * and afterwards sums those stored rows for the report's parameters. Showing either report
 * therefore also changes the directory.
 */
#include "normatives/money_flows.h"

#include <utility>

#include "db/payments.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "normatives/loaded_period.h"

namespace ezu::normatives {
namespace {

void writeFlows(const Database& db, const Record& organisation) {
    const QString code = organisation.text("lpu_cod").trimmed();

    const Record insurers = insurerPayments(db, code);
    organisation.set("s_cmo_p", insurers.number("s_itg_p"));
    organisation.set("s_cmo_ds", insurers.number("s_itg_ds"));
    organisation.set("s_cmo_s", insurers.number("s_itg_s"));
    // The insurers' total is taken over as stored, while the other two sources get theirs by
    // adding the parts just written. `sum_itg` therefore equals `sum_p` + `sum_ds` + `sum_s` only
    // as long as the stored total agrees with its own parts.
    organisation.set("s_cmo_itg", insurers.number("s_itg_itg"));

    const Record fund = fundPayments(db, code);
    // Each kind of care is the sum of the fund's parts less the `otk_` amount of that kind: parts
    // of 100 and 20 with 5 in `otk_pol` give 115.
    organisation.set("s_foms_p", fund.sum(paymentFields::fundPolyclinic()) - fund.number("otk_pol"));
    organisation.set("s_foms_ds", fund.sum(paymentFields::fundDayHospital()) - fund.number("otk_dnst"));
    organisation.set("s_foms_s", fund.sum(paymentFields::fundHospital()) - fund.number("otk_staz"));
    organisation.set("s_foms_itg", organisation.sum({"s_foms_p", "s_foms_ds", "s_foms_s"}));

    const OutOfAreaMoney outOfArea = outOfAreaMoney(db, code);
    organisation.set("s_ing_p", outOfArea.polyclinic);
    organisation.set("s_ing_ds", outOfArea.dayHospital);
    organisation.set("s_ing_s", outOfArea.hospital);
    organisation.set("s_ing_itg", organisation.sum({"s_ing_p", "s_ing_ds", "s_ing_s"}));

    // These sums read back the fields set above, so all three sources must be written first.
    organisation.set("sum_p", organisation.sum({"s_cmo_p", "s_foms_p", "s_ing_p"}));
    organisation.set("sum_ds", organisation.sum({"s_cmo_ds", "s_foms_ds", "s_ing_ds"}));
    organisation.set("sum_s", organisation.sum({"s_cmo_s", "s_foms_s", "s_ing_s"}));
    organisation.set("sum_itg", organisation.sum({"s_cmo_itg", "s_foms_itg", "s_ing_itg"}));
}

Report recomputeFlows(Session& session, const QString& layout) {
    const Table& directory = session.db.f14_lpu;
    session.storage.atomically([&] {
        for (const Record& organisation : directory.records()) writeFlows(session.db, organisation);
    });

    const std::pair<const char*, FieldName> totals[]{
        {"sum_2010_p", "sum_p"},       {"sum_2010_ds", "sum_ds"},     {"sum_2010_s", "sum_s"},
        {"sum_2010_itg", "sum_itg"},   {"sum_2010_cmo", "s_cmo_itg"}, {"sum_2010_tfoms", "s_foms_itg"},
        {"sum_2010_ing", "s_ing_itg"},
    };
    Report report{layout, {{"f14_lpu", directory.by({"lpu_cod"}).records()}}};
    // The figures are those of the last load, whatever period the panel shows.
    report.parameters["period_heading"] = LoadedPeriod(session.db.st_nr_s).heading();
    // The report body lists the whole directory, but its totals leave out the row that
    // withoutRegionalRow removes.
    const Records organisations = withoutRegionalRow(directory, "lpu_cod");
    for (const auto& [parameter, field] : totals) report.parameters[parameter] = sumOf(organisations, field);
    return report;
}

}  // namespace

void showMoneyFlowsBySource(Session& session) {
    Report report = recomputeFlows(session, "cpravka_2009");
    const Records payments = withoutRegionalRow(session.db.tfoms_2009, "cod");
    report.parameters["sos0001_1"] = sumOf(payments, "sum_itg");
    report.parameters["sos0001_2"] = sumOf(payments, paymentFields::fundParts());
    session.reports.preview(report);
}

void showMoneyFlowsByKind(Session& session) {
    session.reports.preview(recomputeFlows(session, "cpravka_2010"));
}

}  // namespace ezu::normatives
