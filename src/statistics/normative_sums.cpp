/*
 * Adds up eight measures by class of care and category of patients, and writes the sums as
 * statement rows. The polyclinic's sums by type of care are kept beside those of the classes.
 * Callers add the rows first and append afterwards; appending leaves the sums unchanged, so one
 * object can write several groups.
 */
#include "statistics/normative_sums.h"

namespace ezu::statistics {
namespace {

/// `otd_type`: visits, appeals, urgent care.
constexpr Codes careTypes{{u'П', u'О', u'Н'}};

// Indexed by `CareClass`, so the order must match it.
constexpr const char* classCaptions[] = {" ИТОГО :  по ПОЛИКЛИНИКЕ  ", " ИТОГО : по ДН.СТАЦИОНАРУ ",
                                         " ИТОГО :  по СТАЦИОНАРУ  "};

Record appendSum(Table& statement, size_t category, const NormativeMeasures& sum, const QString& caption = {}) {
    const Record row = statement.append();
    row.set("naim_otd", caption);
    row.set("kateg", categories[category]);
    sum.writeTo(row, normativeColumns());
    return row;
}

}  // namespace

const FieldList& normativeColumns() {
    // The order ties each column to its place in `values`, for reading and writing alike; there
    // can be no more than eight.
    static const FieldList columns = fieldsNamed("norm predst iskl_ex iskl_ksg iskl_ob prinito pr_ig pr_all");
    return columns;
}

NormativeMeasures normativeMeasures(const Record& input) {
    NormativeMeasures measures;
    for (size_t i = 0; i < measures.values.size(); ++i) measures.values[i] = input.number(normativeColumns()[i]);
    return measures;
}

Records appendGroup(Table& statement, const QString& caption, const ByCategory<8>& sums) {
    // Braces evaluate from left to right, which fixes the order of the appended rows.
    return {appendSum(statement, AllPatients, sums[AllPatients], caption), appendSum(statement, Adults, sums[Adults]),
            appendSum(statement, Children, sums[Children])};
}

void NormativeSums::add(const Record& input, const NormativeMeasures& measures) {
    const auto careClass = careClasses.indexOf(input.text("otd_cod"));
    const auto category = categories.indexOf(input.text("kateg"));
    if (!careClass || !category) return;
    // A polyclinic row with a blank `kateg` and type "О" goes into the class sum here and into the
    // appeals below; with `kateg` "В" it goes into the adults' sum alone.
    classes_[*careClass][*category] += measures;

    // The earlier files have no types of care.
    if (careClass != Polyclinic || category != AllPatients || !input.schema().has("otd_type")) return;
    if (const auto type = careTypes.indexOf(input.text("otd_type"))) types_[*type] += measures;
}

void NormativeSums::addTotalTo(ByCategory<8>& sums) const {
    for (const ByCategory<8>& careClass : classes_) {
        // Categories stay apart: the figures for all patients come from their own rows, not from
        // adults plus children.
        for (size_t category = 0; category < sums.size(); ++category) sums[category] += careClass[category];
    }
}

Records NormativeSums::appendClassGroup(Table& statement, CareClass careClass) const {
    return appendGroup(statement, classCaptions[careClass], classes_[careClass]);
}

Records NormativeSums::appendPolyclinicByType(Table& statement) const {
    Records rows{appendPolyclinicTotal(statement)};
    for (size_t type = 0; type < types_.size(); ++type) {
        rows.push_back(appendSum(statement, AllPatients, types_[type]));
        rows.back().set("otd_type", careTypes[type]);
    }
    for (const Category category : {Adults, Children}) {
        rows.push_back(appendSum(statement, category, classes_[Polyclinic][category]));
    }
    return rows;
}

Record NormativeSums::appendPolyclinicTotal(Table& statement) const {
    return appendSum(statement, AllPatients, classes_[Polyclinic][AllPatients], classCaptions[Polyclinic]);
}

}  // namespace ezu::statistics
