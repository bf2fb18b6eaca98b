// The tables that come ready-made.
#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "db/submissions.h"

namespace ezu::admin::sample {
namespace {

// Repeating the organisation's own code as the department marks the row for the whole
// organisation; any other value names a single department.
Record addDepartment(Table& table, const QString& code, const QString& department, const QString& category) {
    return addRow(table, {{"n4", code}, {"otd", department}, {"kateg", category}});
}

void setOutpatientCare(const Record& row, const Care& care) {
    setFields(row, {{"n146", care.volume}, {"n148", care.cases}, {"n212", care.cost}});
}

// Stays lose their number of cases here: only volume and cost have a field.
void setHospitalCare(const Record& row, const Care& care) {
    setFields(row, {{"n56", care.volume}, {"n57", care.cost}});
}

// Each call adds two rows to the file, the whole organisation and 118, and one row to each of
// three database tables. The rows overlap: dentistry is in both the whole and 118, so adding them
// up would count it twice.
void addDepartments(Database& db, Table& file, const QString& code, const QString& category, const Work& work) {
    // The blank category takes the full figure with children in it, so the "Д" row is a part of
    // the blank one and not a supplement.
    const auto part = [&](const Care& care) { return category == "Д" ? childrenOf(care) : care; };
    const Record whole = addDepartment(file, code, code, category);
    setOutpatientCare(whole, part(work.polyclinic) + part(work.dentistry));
    setHospitalCare(whole, part(work.hospital));
    setFields(whole, {{"n54", part(work.dayHospital).volume}, {"n215", part(work.dayHospital).cost}});

    setOutpatientCare(addDepartment(file, code, "118", category), part(work.dentistry));
    setOutpatientCare(addDepartment(db.lpu_otd_101, code, "101", category), part(work.polyclinic));
    setHospitalCare(addDepartment(db.lpu_otd_3s, code, "301", category), part(work.hospital));
    // Takes 5% of the same hospital care that row 301 holds in full: a volume of 200 there gives
    // 10 here.
    setHospitalCare(addDepartment(db.lpu_otd_351, code, "351", category), shareOf(part(work.hospital), 0.05_d));
}

void setOutOfAreaFigures(const Record& row, const Work& work) {
    const auto setStays = [&](const Care& care, FieldName cases, FieldName days, FieldName cost) {
        setFields(row, {{cases, care.cases}, {days, care.volume}, {cost, care.cost}});
    };
    const auto setVisits = [&](const Care& care, FieldName visits, FieldName cost) {
        setFields(row, {{visits, care.volume}, {cost, care.cost}});
    };
    setStays(work.hospital, "staz_05_6", "staz_6_2", "staz_05_9");
    setStays(childrenOf(work.hospital), "staz_06_6", "staz_11", "staz_06_9");
    setVisits(outpatientCare(work), "amb_15_6", "amb_15_9");
    setVisits(childrenOf(work.polyclinic) + childrenOf(work.dentistry), "amb_23", "amb_17_1");
    setVisits(work.dentistry, "st_3_91", "st_3_41");
    setVisits(childrenOf(work.dentistry), "st_3_91d", "st_3_41d");
    setStays(work.dayHospital, "ds_by_27", "ds_by_28", "ds_by_29");
    setStays(childrenOf(work.dayHospital), "ds_by_27d", "ds_by_28d", "ds_by_29d");
}

}  // namespace

// Needs the submissions of the last period to be in med14_s and med14_s_55 already, since the
// plans are derived from them.
void addNormatives(Session& session, const Region& region) {
    Database& db = session.db;
    // The organisation edition's catalogue marks f14_med_00011n as Emptied, so its rows go to the
    // _mo table instead.
    Table& outOfArea = session.edition == Edition::Fund ? db.f14_med_00011n : db.f14_med_00011n_mo;
    for (const Organisation& organisation : region.organisations) {
        const SubmissionKey key{organisation.code, region.periods.back()};
        const Record form = findSubmission(db.med14_s, key);
        // An organisation with no submission for the period gets no row in any of the three
        // tables.
        if (!form) continue;
        const Record plan = db.f14_med_2015n.append(form);
        for (const FieldName line : {"staz_6", "amb_13"}) plan.set(line, (plan.number(line) * 1.04_d).rounded());
        for (Table* table : {&db.f14_med_2015s, &outOfArea}) table->append(findSubmission(db.med14_s_55, key));
    }
}

void addOutOfAreaFigures(Session& session, const Region& region) {
    Database& db = session.db;
    // The single row carries the session's own code but the figures of the region's first
    // organisation, and is added even when they are zero.
    if (session.edition == Edition::Organisation) {
        return setOutOfAreaFigures(addRow(db.f14_mtr_00011n_mo, {{"lpu_cod", session.kod0}}),
                                   payersOf(region.organisations.front(), region).outOfArea);
    }
    for (const Organisation& organisation : region.organisations) {
        const Work work = payersOf(organisation, region).outOfArea;
        // Cost decides, not volume: without out-of-area money there is no row.
        if (costOf(work).isZero()) continue;
        setOutOfAreaFigures(addRow(db.f14_mtr_00011n, {{"lpu_cod", organisation.code}}), work);
    }
    // The _mo table takes just the first organisation's row, and none when every organisation was
    // passed over.
    if (const Record first = db.f14_mtr_00011n.first()) db.f14_mtr_00011n_mo.append(first);
}

void addDepartmentStatistics(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    // addDepartments fills these seven fields between its rows, so the layout must have them all.
    Table file(schemas::f14_med_lpu_otd9().numbers(fieldsNamed("n54 n56 n57 n146 n148 n212 n215"), 15, 2));
    for (const Organisation& organisation : region.organisations) {
        const Work work = payersOf(organisation, region).resident;
        for (const char* category : {" ", "Д"}) addDepartments(session.db, file, organisation.code, category, work);
    }
    // One file collects every organisation, so it is written after the loop.
    file.write(session.dataPath("IMPORT/LPU_OTD9.DBF"));
}

}  // namespace ezu::admin::sample
