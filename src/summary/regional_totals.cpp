/*
 * Writes the region's totals of payments, beds and planned volumes under regionalCode. Payments
 * and beds keep one regional row inside the organisations' own table, which is found or added and
 * then overwritten. Volumes go to a table of their own, where rows are only appended, so the
 * caller empties it before going through the kinds.
 */
#include "summary/regional_totals.h"

#include "db/payments.h"
#include "db/rows.h"
#include "db/volumes.h"
#include "summary/region.h"

namespace ezu::summary {
namespace {

const FieldList bedFields{"k_kr_stac", "k_dn_stac"};

// The regional row stands in the same table and is skipped here; otherwise each run would add the
// previous total to the new one. Codes are compared by their first two characters, so `leftOut`
// must hold codes of two.
Records countedRows(const Table& table, FieldName codeField, const QStringList& leftOut) {
    return table.where([&](const Record& row) {
        const QString code = row.text(codeField).left(2);
        return code != regionalCode && !leftOut.contains(code);
    });
}

void totalInsurersPayments(Database& db, const QStringList& leftOut) {
    Record regional = insurerPayments(db, regionalCode);
    if (!regional) regional = addRow(db.smo_itg_2009, {{"kod", regionalCode}, {"naim", regionTitle}});
    const Records rows = countedRows(db.smo_itg_2009, "kod", leftOut);
    setTotals(regional, rows, paymentFields::allInsurers().all() + fieldsNamed(R"(
        s_sum_lpu  sum_itg_s sum_itg_ds sum_itg_p  sum_deti sum_bost  sum_pol sum_dnst sum_staz
        s_itg_p2 s_itg_ds2 s_itg_s2)"));
}

// An organisation's row keeps each kind of care in three parts; the regional row has them all in the first.
void totalFundPayments(Database& db, const QStringList& leftOut) {
    Record regional = fundPayments(db, regionalCode);
    if (!regional) regional = addRow(db.tfoms_2009, {{"cod", regionalCode}});
    const Records rows = countedRows(db.tfoms_2009, "cod", leftOut);
    for (const FieldList& parts : {paymentFields::fundPolyclinic(), paymentFields::fundDayHospital(),
                                   paymentFields::fundHospital(), FieldList{"sum_itg"}}) {
        // The sum runs over all parts and all rows: parts of 100, 20 and 5 in one row and 200, 0
        // and 0 in another put 325 into the first field. The other parts of the regional row are
        // not written here.
        regional.set(parts.front(), sumOf(rows, parts));
    }
}

}  // namespace

void totalPayments(Database& db, const QStringList& leftOut) {
    totalInsurersPayments(db, leftOut);
    totalFundPayments(db, leftOut);
}

// The zeros are written as texts five characters wide, the width that totalBeds uses.
Record resetRegionalBeds(Database& db) {
    Record regional = bedsOf(db, regionalCode);
    if (!regional) regional = addRow(db.koiki, {{"codlpu", regionalCode}, {"lpu_name", regionName}});
    for (const FieldName& field : bedFields) regional.set(field, Decimal(0).text(5, 0));
    return regional;
}

void totalBeds(Database& db, const QStringList& codes) {
    setBedTotals(db, resetRegionalBeds(db), codes, bedFields, 5);
}

// The regional row must exist. A code listed twice is counted twice, so the list should hold each
// organisation once. Beds of 120 and 35 give 155, written with two leading blanks at width 5 and
// one at width 4.
void setBedTotals(const Database& db, const Record& regional, const QStringList& codes, const FieldList& fields,
                  int width) {
    for (const FieldName& field : fields) {
        Decimal total;
        for (const QString& code : codes) total += bedCount(bedsOf(db, code), field);
        regional.set(field, total.text(width, 0));
    }
}

Record firstVolumeRow(const Database& db) {
    return volumeOrder(db.st_nr_s).first();
}

// The result follows the order of the codes and may be shorter than their list;
// rebuildRegionalTotals relies on both, for the heading and for the count of missing rows.
Records volumeRows(const Database& db, const QStringList& codes, const VolumeKey& key) {
    Records rows;
    for (const QString& code : codes) {
        if (const Record row = classRow(db.st_nr_s, code, key.careClass, key.type)) rows.push_back(row);
    }
    return rows;
}

Record appendRegionalVolumes(Database& db, const VolumeKey& key, const Records& rows, const Record& heading) {
    Record regional =
        addRow(db.st_nr_s_foms, {{"n4", regionalCode}, {"otd_cod", key.careClass}, {"otd_type", key.type}});
    // Without a heading the row still gets its sums, but year, months and category are not filled
    // in.
    if (heading) regional.copyFrom(heading, volumeFields::period() + FieldList{"kateg"});
    setTotals(regional, rows, volumeFields::regional());
    return regional;
}

void reportLeftOut(Dialogs& ui, int count) {
    if (count == 0) return;
    ui.show({"КОЛ_ВО ЛПУ = " + countText(count) + " НЕ ВХОДИТ В РАСЧЕТ ПО ДАННОМУ ПЕРИОДУ ", Icon::Stop,
             "ВНИМАНИЕ !!!! (нажм.кл.)"});
}

}  // namespace ezu::summary
