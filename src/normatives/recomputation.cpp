/*
 * Carries payment totals into the stored forms in two steps for each form. gatherSources collects
 * the out-of-area, accounting and fund money of the organisation in its `smo_itg_2009` row and
 * totals it by kind of care. writePaidLines then distributes those totals over the paid-cost lines
 * of the `med14_s` form, provided that dayCareLine can tell from the form where the day-care money
 * belongs. Everything runs in one transaction.
 */
#include "normatives/recomputation.h"

#include <algorithm>
#include <iterator>

#include "db/payments.h"
#include "db/volumes.h"

namespace ezu::normatives {
namespace {

void gatherSources(const Database& db, const QString& code, const Record& paid) {
    const OutOfAreaMoney outOfArea = outOfAreaMoney(db, code);
    paid.set("sum_itg_p", outOfArea.polyclinic);
    paid.set("sum_itg_ds", outOfArea.dayHospital);
    paid.set("sum_itg_s", outOfArea.hospital);

    const Record accounts = classRow(db.st_nr_s, code, care::hospital);
    paid.set("sum_deti", accounts.number("zum4"));
    paid.set("sum_bost", accounts.number("zum5"));

    const Record fund = fundPayments(db, code);
    for (const FieldName firstPart : {"sum_pol", "sum_dnst", "sum_staz"}) paid.set(firstPart, fund.number(firstPart));
    paid.set("s_proh_p", fund.number("sum_pol1"));
    paid.set("s_proh_ds", fund.number("sum_dnst1"));
    paid.set("s_proh_s", fund.number("sum_staz1"));

    // The `s_itg_` fields hold the insurers' money and are only read here, so the totals come out
    // the same when an organisation has several forms. Children's money and `sum_bost` count
    // towards the polyclinic total alone: 100 + 20 + 5 + 3 + 40 + 2 gives 170.
    paid.set("s_itg_p2", paid.sum({"s_itg_p", "sum_itg_p", "sum_deti", "sum_bost", "sum_pol", "s_proh_p"}));
    paid.set("s_itg_ds2", paid.sum({"s_itg_ds", "sum_itg_ds", "sum_dnst", "s_proh_ds"}));
    paid.set("s_itg_s2", paid.sum({"s_itg_s", "sum_itg_s", "sum_staz", "s_proh_s"}));
}

/// Whether a form reports both the provided and the paid cost of a kind of day care, neither, or only one.
enum Reported { Present, Absent, Half };

Reported reported(const Record& form, FieldName provided, FieldName paid) {
    const bool none = form.number(provided).isZero();
    // One cost is zero and the other is not. No rule contains Half, so a single such pair makes
    // dayCareLine return an empty name.
    if (none != form.number(paid).isZero()) return Half;
    return none ? Absent : Present;
}

/// The line that takes the day-care money; empty when the form does not show which one that is.
FieldName dayCareLine(const Record& form) {
    struct Rule {
        Reported atHospitals, atPolyclinics, atHome;
        FieldName line;
    };
    // clang-format off
    static const Rule rules[]{
        {Absent,  Absent,  Absent,  "ds_apy_361"},
        {Absent,  Present, Present, "ds_apy_361"},
        {Absent,  Present, Absent,  "ds_apy_361"},
        {Present, Absent,  Present, "ds_by_291"},
        {Present, Absent,  Absent,  "ds_by_291"},
    };
    // clang-format on
    const auto rule = std::ranges::find_if(rules, [&](const Rule& candidate) {
        // All three states must match, and no two rules share the same three, so the order of the
        // rules does not matter. Day care present both at hospitals and at polyclinics matches
        // none.
        return candidate.atHospitals == reported(form, "ds_by_29", "ds_by_291") &&
               candidate.atPolyclinics == reported(form, "ds_apy_36", "ds_apy_361") &&
               candidate.atHome == reported(form, "s_dom_42", "s_dom_421");
    });
    return rule == std::end(rules) ? FieldName() : rule->line;
}

void writePaidLines(const Record& form, const Record& paid) {
    // Chosen before anything is written, because the choice reads `ds_by_291` and `ds_apy_361`,
    // one of which is set below.
    const FieldName line = dayCareLine(form);
    // Without a day-care line the whole form stays as it is, including its hospital and polyclinic
    // lines.
    if (line.isEmpty()) return;
    // The home-care cost has its own line, so it is taken off here: a total of 90 with 20 in
    // `s_dom_421` leaves 70, while `s_dom_425` gets the full 90. Dentistry is taken off the
    // polyclinic total in the same way.
    form.set(line, paid.number("s_itg_ds2") - form.number("s_dom_421"));
    form.set("s_dom_425", paid.number("s_itg_ds2"));
    form.set("staz_71", paid.number("s_itg_s2"));
    form.set("amb_171", paid.number("s_itg_p2") - form.number("stom_221"));
    form.set("stom_224", paid.number("s_itg_p2"));
}

}  // namespace

void recomputePayments(Session& session) {
    Database& db = session.db;
    const QString fundCode = session.settings.fundCode();
    const FieldList recomputed = fieldsNamed(
        "sum_itg_p sum_itg_ds sum_itg_s  sum_deti sum_bost  sum_pol sum_dnst sum_staz  s_itg_p2 s_itg_ds2 s_itg_s2");

    session.storage.atomically([&] {
        // Clears rows that no form leads to as well, so they keep no totals from an earlier run.
        for (const Record& paid : db.smo_itg_2009.records()) paid.clear(recomputed);
        for (const Record& form : db.med14_s.records()) {
            if (form.text("lpu_cod").startsWith(fundCode)) continue;
            // The payment rows are looked up by the first two characters, so forms with the codes
            // 0512 and 0534 would both take the totals of 05.
            const QString code = form.text("lpu_cod").left(2);
            const Record paid = insurerPayments(db, code);
            if (!paid) continue;
            gatherSources(db, code, paid);
            writePaidLines(form, paid);
        }
    });
    session.ui.show({"ЗАПРОС ОБРАБОТАН УСПЕШНО", Icon::Information, "ВНИМАНИЕ"});
}

}  // namespace ezu::normatives
