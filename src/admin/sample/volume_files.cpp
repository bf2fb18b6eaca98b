/*
 * Builds four sample DBF files from a region's figures, puts them in the IMPORT folder and enters
 * their paths in the settings row. Each builder returns its table to supply(), which writes it and
 * records where it is. The builders all go through region.financed() and payersOf(), so the files
 * describe the same organisations and the same work. The department names come last and go
 * straight into the directory table under stat.
 */
#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "db/volumes.h"

namespace ezu::admin::sample {
namespace {

/// In the one way of writing the month that every reader of the planned volumes accepts.
Record addPeriodRow(Table& file, const Region& region) {
    // The last period is the one supplied, so the region needs at least one.
    const Period& period = region.periods.back();
    return addRow(file, {{"n2", period.year}, {"n3_start", twoDigitMonth(period)}});
}

/// All ages, adults and children.
std::vector<std::pair<QString, Care (*)(const Care&)>> categories() {
    // The blank category is the sum of the other two. A volume of 100 with 30 for children gives
    // rows of 100, 70 and 30, so a reader must take either the blank row or the pair.
    return {{" ", [](const Care& care) { return care; }},
            {"В", [](const Care& care) { return care - childrenOf(care); }},
            {"Д", childrenOf}};
}

// The member pointer lets one loop pick the matching care out of resident and out-of-area work
// alike.
struct Department {
    QString code;
    QString type;
    Care Work::*care;
    QString name;
};

// The opening department is not in this list, so nrFile and nameDepartments each add it by
// themselves.
const std::vector<Department> departments{
    {"101", "П", &Work::polyclinic, "Терапия"},
    {"118", "П", &Work::dentistry, "Стоматология"},
    {"201", " ", &Work::dayHospital, "Дневной стационар общего профиля"},
    {"301", " ", &Work::hospital, "Терапевтические койки"},
};

/// An organisation's rows begin with this department, whatever care it gives.
const QString openingDepartment = "100";

// Derives the whole plan from two volumes. With 1000 accepted and 200 out of area, norm is 1040,
// iskl_ex 10, iskl_ob 5, pr_ig 200 and pr_all 1200.
void setPlan(const Record& row, const Decimal& accepted, const Decimal& outOfArea) {
    setFields(row, {{"norm", (accepted * 1.04_d).rounded()},
                    {"iskl_ex", (accepted * 0.01_d).rounded()},
                    {"iskl_ob", (accepted * 0.005_d).rounded()},
                    {"prinito", accepted},
                    {"pr_ig", outOfArea},
                    {"pr_all", accepted + outOfArea}});
    // Reads the fields just set, so it has to follow them, and adds the exclusions as rounded:
    // 1000 + 10 + 5 gives 1015.
    row.set("predst", row.sum({"prinito", "iskl_ex", "iskl_ob"}));
}

Table nrFile(const Region& region) {
    Table file(schemas::nr());
    for (const Organisation& organisation : region.financed()) {
        const Payers payers = payersOf(organisation, region);
        // This row has no plan and no category; it is written for every financed organisation.
        setFields(addPeriodRow(file, region), {{"n4", organisation.code}, {"otd_cod", openingDepartment}});
        for (const auto& [code, type, care, name] : departments) {
            // The accounting money needs a hospital row, even where there are no beds.
            if ((payers.resident.*care).volume.isZero() && care != &Work::hospital) continue;
            // The test above looks at resident care for all ages, so a department that passes gets
            // all three category rows, even where one of them is zero.
            for (const auto& [category, partOf] : categories()) {
                const Record row = addPeriodRow(file, region);
                setFields(row, {{"n4", organisation.code}, {"otd_cod", code}, {"otd_type", type}, {"kateg", category}});
                setPlan(row, partOf(payers.resident.*care).volume, partOf(payers.outOfArea.*care).volume);
            }
        }
    }
    return file;
}

/// With the counts of both layouts, so that every statement can read the file.
Schema stLayout() {
    // Cuts the full schema down to the named fields first and then adds the further counts. A
    // field that setStatistics fills must be in one of the two lists.
    return schemas::st_00()
        .only(volumeFields::period() +
              fieldsNamed("n4 n1 otd_cod kateg  r1 r2 r3 r4 r5 r6  n56 n57 n58 n59 n60 n61 n62"))
        .numbers(fieldsNamed("pe oe ne  r3d r3u  r5s r5u  npe noe nne"), 12);
}

// Writes each figure under every name it has in the two layouts: an outpatient volume of 500 lands
// in r1, pe, n56 and npe. The total cost goes to n62 alone.
void setStatistics(const Record& row, const Care& outpatient, const Care& dayHospital, const Care& hospital) {
    const auto set = [&](const char* fields, const Decimal& figure) {
        for (const FieldName field : fieldsNamed(fields)) row.set(field, figure);
    };
    set("r1 pe n56 npe", outpatient.volume);
    set("r2 n57", outpatient.cost);
    set("r3 r3d n58", dayHospital.volume);
    set("r4 n59", dayHospital.cost);
    set("r5 r5s n60", hospital.volume);
    set("r6 n61", hospital.cost);
    set("n62", outpatient.cost + dayHospital.cost + hospital.cost);
}

Table stFile(const Region& region) {
    Table file(stLayout());
    // Adds three rows, one for each category, or none at all when the work costs nothing.
    const auto addRows = [&](const QString& code, const QString& insurer, const QString& department, const Work& work) {
        if (costOf(work).isZero()) return;
        for (const auto& [category, partOf] : categories()) {
            const Record row = addPeriodRow(file, region);
            setFields(row, {{"n4", code}, {"n1", insurer}, {"otd_cod", department}, {"kateg", category}});
            setStatistics(row, partOf(work.polyclinic) + partOf(work.dentistry), partOf(work.dayHospital),
                          partOf(work.hospital));
        }
    };
    for (const Organisation& organisation : region.financed()) {
        const Payers payers = payersOf(organisation, region);
        // Out-of-area work goes in once and undivided; the loop below splits the resident work
        // alone.
        addRows(organisation.code, "", "", payers.outOfArea);
        for (size_t insurer = 0; insurer < insurerCodes.size(); ++insurer) {
            // The index ties the share to its code, so insurerCodes must keep the order that
            // shareOfInsurer counts in.
            const Work work = shareOfInsurer(payers.resident, insurer);
            addRows(organisation.code, insurerCodes[insurer], "", work);
            // Dentistry gets rows of its own though the rows just added already include it with
            // the polyclinic. They are a detail of those rows, not an addition to them.
            addRows(organisation.code, insurerCodes[insurer], care::dentistry, {.dentistry = work.dentistry});
        }
    }
    return file;
}

Table reeterrFile(const Region& region) {
    struct Kind {
        int number;
        QString profile;
        Care Work::*care;
    };
    // Polyclinic and dentistry share the number 2 and are told apart by profile, 01 against 18.
    const Kind kinds[]{{1, "01", &Work::hospital},
                       {2, "01", &Work::polyclinic},
                       {2, "18", &Work::dentistry},
                       {3, "01", &Work::dayHospital}};
    Table file(Schema()
                   .text("kodlpu", 2)
                   .numbers({"q_u", "kateg", "kodpric"}, 1)
                   .text("profil", 3)
                   .text("usluga", 1)
                   .text("usl_cod_t", 16)
                   .numbers({"kol_op", "sum_op", "kd"}, 15, 2));
    constexpr int visit = 1;
    for (const Organisation& organisation : region.financed()) {
        const Work work = payersOf(organisation, region).outOfArea;
        for (const Kind& kind : kinds) {
            const Care children = childrenOf(work.*kind.care);
            // Children are taken out of the first figure, so the two rows add up to the whole: 100
            // with 30 for children gives 70 under category 1 and 30 under 4.
            for (const auto& [category, care] : {std::pair{1, work.*kind.care - children}, std::pair{4, children}}) {
                // Here volume decides whether a row is written, and each category is judged alone,
                // so an organisation may have a row for adults and none for children.
                if (care.volume.isZero()) continue;
                // The sample's planned volumes take the count as the volume; a stay's days are that volume too.
                const bool isStay = kind.care == &Work::hospital || kind.care == &Work::dayHospital;
                addRow(file, {{"kodlpu", organisation.code},
                              {"q_u", kind.number},
                              {"profil", kind.profile},
                              {"kateg", category},
                              {"kodpric", visit},
                              {"kol_op", care.volume},
                              {"sum_op", care.cost},
                              {"kd", isStay ? care.volume : Decimal()}});
            }
        }
    }
    return file;
}

Table perLpu4File(const Region& region) {
    // One list declares all the money fields with the same width. Only sum and sum1 to sum3 are
    // filled below.
    const FieldList money =
        fieldsNamed("sum sum1 sum2 sum3 sum4 sum5 sum6  sum3_s sum3_p sum3_d_s  sum_s sum_p sum_ds");
    Table file(Schema().text("cd", 2).text("naim", 60).numbers(money, 15, 2));
    for (const Organisation& organisation : region.financed()) {
        const Payers payers = payersOf(organisation, region);
        const Record row = addRow(file, {{"cd", organisation.code},
                                         {"naim", organisation.name},
                                         {"sum1", costOf(payers.byInsurers())},
                                         {"sum2", costOf(payers.byFund())},
                                         {"sum3", costOf(payers.outOfArea)}});
        // The total is read back from the row, so the three parts must be set before it: 600, 300
        // and 100 give 1000.
        row.set("sum", row.sum({"sum1", "sum2", "sum3"}));
    }
    return file;
}

// Works on the table opened from the data folder, not on a new one, so the names join whatever it
// holds.
void nameDepartments(Session& session) {
    Table directory = session.storage.open(session.dataPath("stat/otdlpu.dbf"));
    const auto add = [&](const QString& code, const QString& name) {
        // The first digit is split off as the type: 101 becomes type 1 with code 01, and 301 type
        // 3 with code 01. The code alone is therefore not unique.
        addRow(directory, {{"typelpu", code.left(1).toInt()}, {"cod_otd", code.mid(1)}, {"naimotd", name}});
    };
    add(openingDepartment, "Поликлиника");
    for (const Department& department : departments) add(department.code, department.name);
}

}  // namespace

void addVolumeFiles(Session& session, const Region& region) {
    const auto supply = [&](FieldName setting, const QString& name, const Table& file) {
        file.write(session.dataPath("IMPORT/" + name));
        // The first row of prom_f14 must exist by now. It receives a fixed Windows path with the
        // same file name, not the path the file was written to, so per_2 ends in
        // IMPORT\ST2006.DBF.
        session.db.prom_f14.first().set(setting, R"(c:\ezu\bd_f14\IMPORT\)" + name);
    };
    supply("per_2", "ST2006.DBF", stFile(region));
    supply("per_3", "NR2006.DBF", nrFile(region));
    supply("per_5", "REETERR.DBF", reeterrFile(region));
    supply("per_8", "PER_LPU4.DBF", perLpu4File(region));
    nameDepartments(session);
}

}  // namespace ezu::admin::sample
