// The tables that the fund gets ready-made.
#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "db/submissions.h"

namespace ezu::admin::sample {
namespace {

Record addDepartment(Table& table, const QString& code, const QString& department, const QString& category) {
    return addRow(table, {{"n4", code}, {"otd", department}, {"kateg", category}});
}

void setOutpatientCare(const Record& row, const Care& care) {
    setFields(row, {{"n146", care.volume}, {"n148", care.cases}, {"n212", care.cost}});
}

void setHospitalCare(const Record& row, const Care& care) {
    setFields(row, {{"n56", care.volume}, {"n57", care.cost}});
}

void addDepartments(Database& db, Table& file, const QString& code, const QString& category, const Work& work) {
    const auto part = [&](const Care& care) { return category == "Д" ? childrenOf(care) : care; };
    const Record whole = addDepartment(file, code, code, category);
    setOutpatientCare(whole, part(work.polyclinic) + part(work.dentistry));
    setHospitalCare(whole, part(work.hospital));
    setFields(whole, {{"n54", part(work.dayHospital).volume}, {"n215", part(work.dayHospital).cost}});

    setOutpatientCare(addDepartment(file, code, "118", category), part(work.dentistry));
    setOutpatientCare(addDepartment(db.lpu_otd_101, code, "101", category), part(work.polyclinic));
    setHospitalCare(addDepartment(db.lpu_otd_351, code, "351", category), shareOf(part(work.hospital), 0.05_d));
}

}  // namespace

void addNormatives(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    Database& db = session.db;
    for (const Organisation& organisation : region.organisations) {
        const Record plan =
            db.f14_med_2015n.append(findSubmission(db.med14_s, {organisation.code, region.periods.back()}));
        for (const FieldName line : {"staz_6", "amb_13"}) plan.set(line, (plan.number(line) * 1.04_d).rounded());
    }
}

void addOutOfAreaFigures(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    for (const Organisation& organisation : region.organisations) {
        const Work work = payersOf(organisation, region).outOfArea;
        if (costOf(work).isZero()) continue;
        addRow(session.db.f14_mtr_00011n, {{"lpu_cod", organisation.code},
                                           {"staz_05_6", work.hospital.cases},
                                           {"staz_6_2", work.hospital.volume},
                                           {"staz_05_9", work.hospital.cost},
                                           {"amb_15_6", outpatientCare(work).volume},
                                           {"amb_15_9", outpatientCare(work).cost},
                                           {"st_3_91", work.dentistry.volume},
                                           {"st_3_41", work.dentistry.cost},
                                           {"ds_by_27", work.dayHospital.cases},
                                           {"ds_by_28", work.dayHospital.volume},
                                           {"ds_by_29", work.dayHospital.cost}});
    }
}

void addDepartmentStatistics(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    Table file(schemas::f14_med_lpu_otd9().numbers(fieldsNamed("n54 n56 n57 n146 n148 n212 n215"), 15, 2));
    for (const Organisation& organisation : region.organisations) {
        const Work work = payersOf(organisation, region).resident;
        for (const char* category : {" ", "Д"}) addDepartments(session.db, file, organisation.code, category, work);
    }
    file.write(session.dataPath("IMPORT/LPU_OTD9.DBF"));
}

}  // namespace ezu::admin::sample
