/*
 * Fills money figures into volume rows that already exist; it appends none. The out-of-area
 * register is first totalled in memory by organisation and class of care and then written, while
 * each accounting row is copied straight into the organisation's hospital row.
 */
#include <map>
#include <utility>

#include "db/volumes.h"
#include "normatives/input_files.h"
#include "normatives/totals.h"
#include "normatives/volume_passes.h"

namespace ezu::normatives {
namespace {

/// Where the cases of a register row and their sum are totalled.
struct CaseFields {
    FieldName count, sum;
};

/// Empty for the kinds of care that the table does not keep.
QString classOfCase(const Record& row, const QString& code) {
    const Decimal kind = row.number("q_u");
    if (kind == 1) return care::hospital;
    if (kind == 3) return care::dayHospital;
    if (kind != 2) return {};
    // Profile 18 counts as dentistry except at a dental clinic, whose cases all stay in the
    // polyclinic class.
    return codeIn(row, "profil") == "18" && !isDentalClinic(code) ? care::dentistry : care::polyclinic;
}

void addCase(Totals& totals, const Record& row, const QString& careClass) {
    constexpr int childrenCategory = 4;
    static const std::map<QString, CaseFields> polyclinicProfiles{
        {"29", {"kol_129", "sum_ing29"}}, {"30", {"kol_129", "sum_ing29"}}, {"31", {"kol_129", "sum_ing29"}},
        {"35", {"kol_129", "sum_ing29"}}, {"32", {"kol_132", "sum_ing32"}}, {"36", {"kol_136", "sum_ing36"}},
    };
    const auto addTo = [&](const CaseFields& fields) {
        totals[fields.count] += row.number("kol_op");
        totals[fields.sum] += row.number("sum_op");
    };

    // The groups overlap on purpose of the fields: a polyclinic case of profile 35 and category 4
    // with `kol_op` 2 and `sum_op` 500 adds 2 to `kol_op0`, `kol_op1` and `kol_129`, and 500 to
    // the sum beside each.
    addTo({"kol_op0", "sum_ing0"});
    if (row.number("kateg") == childrenCategory) addTo({"kol_op1", "sum_ing_d"});
    if (careClass != care::polyclinic) return;
    const auto profile = polyclinicProfiles.find(codeIn(row, "profil"));
    if (profile != polyclinicProfiles.end()) addTo(profile->second);
}

}  // namespace

void fillOutOfArea(const Build& build, const Table& reeterr) {
    reeterr.require({"kodlpu", "q_u", "profil", "kateg", "kol_op", "sum_op"});
    // Totals are collected before writing because writeTo sets fields instead of adding to them;
    // writing row by row would keep only the last case.
    std::map<std::pair<QString, QString>, Totals> classes;
    int rowsRead = 0;
    for (const Record& row : reeterr.records()) {
        build.ui.msg(++rowsRead);
        const QString code = codeIn(row, "kodlpu");
        const QString careClass = classOfCase(row, code);
        if (!careClass.isEmpty()) addCase(classes[{code, careClass}], row, careClass);
    }
    for (const auto& [key, totals] : classes) totals.writeTo(classRow(build.volumes, key.first, key.second));
}

void fillAccounting(const Build& build, const Table& perLpu4) {
    const FieldList columns = fieldsNamed("sum sum1 sum2 sum3 sum4 sum5 sum6");
    // Paired with `columns` by position, so both lists must keep the same order and `zum6` must
    // line up with `sum6`.
    const FieldList fields = volumeFields::accounting() + FieldList{"zum6"};
    perLpu4.require(FieldList{"cd"} + columns);
    int rowsRead = 0;
    for (const Record& row : perLpu4.records()) {
        build.ui.msg(++rowsRead);
        // Accounting money is kept in the hospital row alone, where recomputePayments later reads
        // `zum4` and `zum5`. An organisation without that row is skipped.
        const Record hospital = classRow(build.volumes, codeIn(row, "cd"), care::hospital);
        if (!hospital) continue;
        // A later row of the same organisation corrects an earlier one.
        for (size_t i = 0; i < columns.size(); ++i) hospital.set(fields[i], row.number(columns[i]));
    }
}

}  // namespace ezu::normatives
