/*
 * Writes who paid how much to each financed organisation, both as files under smo_itog and as rows
 * of the database. The amounts come from payersOf for the newest period, so the insurers' files,
 * the fund's table and the records by category are parts of the same whole. addPayments writes the
 * insurers' files first, then updates the totals, and fills the preparation folder last, because
 * that folder receives copies of tables as they stand at that moment.
 */
#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/payments.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "normatives/payment_loads.h"
#include "platform/files/files.h"

namespace ezu::admin::sample {
namespace {

/// Empty for an insurer that does not work in the region.
Table insurerFile(const Region& region, size_t insurer) {
    Table file(Schema().text("column0", 2).text("column1", 60).numbers({"column2", "column3", "column4"}, 15, 2));
    // The file keeps its columns but has no rows. The check must come before shareOfInsurer, which
    // throws for an index beyond the last insurer.
    if (insurer >= insurerCodes.size()) return file;
    for (const Organisation& organisation : region.financed()) {
        const Work paid = shareOfInsurer(payersOf(organisation, region).byInsurers(), insurer);
        addRow(file, {{"column0", organisation.code},
                      {"column1", organisation.name},
                      {"column2", outpatientCare(paid).cost},
                      {"column3", paid.dayHospital.cost},
                      {"column4", paid.hospital.cost}});
    }
    return file;
}

void addFundPayments(Session& session, const Region& region) {
    for (const Organisation& organisation : region.financed()) {
        const Work paid = payersOf(organisation, region).byFund();
        // The total is the sum of the three columns before it, since costOf adds hospital, day
        // hospital and outpatient care with dentistry.
        addRow(session.db.tfoms_2009, {{"cod", organisation.code},
                                       {"naim", organisation.name},
                                       {"sum_pol", outpatientCare(paid).cost},
                                       {"sum_dnst", paid.dayHospital.cost},
                                       {"sum_staz", paid.hospital.cost},
                                       {"sum_itg", costOf(paid)}});
    }
    session.db.tfoms_2009.write(session.dataPath("smo_itog/tfoms1.dbf"));
    // The second file has the same columns and no rows.
    Table(schemas::tfoms_2009()).write(session.dataPath("smo_itog/tfoms2.dbf"));
}

/// The fund's payment records, by category.
Table paymentRecords(const Region& region) {
    Table file(Schema().text("cod_lpu", 2).text("naim_0", 60).text("kateg_0", 1).number("summa", 15, 2));
    for (const Organisation& organisation : region.financed()) {
        const Payers payers = payersOf(organisation, region);
        const Work fund = payers.byFund();
        const std::pair<QString, Care> categories[]{
            {"1", outpatientCare(fund)},
            {"2", fund.hospital},
            {"3", fund.dayHospital},
            {"4", payers.outOfArea.hospital},
            {"5", outpatientCare(payers.outOfArea)},
            {"6", payers.outOfArea.dayHospital},
        };
        for (const auto& [category, care] : categories) {
            // An organisation gets a record just for the care it gives. The dental polyclinic "06"
            // has dentists only, so it gets category "1" alone, while "03", with 280 beds, also
            // has out-of-area patients and gets all six.
            if (care.cost.isZero()) continue;
            addRow(file, {{"cod_lpu", organisation.code},
                          {"naim_0", organisation.name},
                          {"kateg_0", category},
                          {"summa", care.cost}});
        }
    }
    return file;
}

void addPreparationFolder(Session& session, const Region& region) {
    const QString folder = session.dataPath("podgotovka_06_2010");
    // The folder has to exist before the tables are written into it.
    makeFolder(folder);
    session.db.st_nr_s.write(pathIn(folder, "st_nr_s.dbf"));
    session.db.smo_itg_2009.write(pathIn(folder, "smo_itg_2009.dbf"));
    session.db.tfoms_2009.write(pathIn(folder, "tfoms_2009.dbf"));
    paymentRecords(region).write(pathIn(folder, "sborka.dbf"));
    // PER_LPU4 must already lie in IMPORT; addVolumeFiles runs before this step.
    copyFile(session.dataPath("IMPORT/PER_LPU4.DBF"), pathIn(folder, "per_lpu4.dbf"));
}

}  // namespace

void addPayments(Session& session, const Region& region) {
    for (size_t insurer = 0; insurer < paymentFields::insurers().size(); ++insurer) {
        // Files are numbered from 1, insurers from 0: insurer 0 goes to smo1.dbf.
        insurerFile(region, insurer).write(session.dataPath(QString("smo_itog/smo%1.dbf").arg(insurer + 1)));
    }
    normatives::updateInsurerPayments(session);
    addFundPayments(session, region);
    for (const Organisation& organisation : region.financed()) {
        // The whole cost, which equals the fund's, the insurers' and the out-of-area parts
        // together.
        const Decimal paid = costOf(workOf(organisation, region.periods.back()));
        addRow(session.db.spr_124_bux, {{"cd", organisation.code}, {"str_02_3", paid}});
    }
    addPreparationFolder(session, region);
}

}  // namespace ezu::admin::sample
