#pragma once

#include <QString>

#include "platform/table/table.h"
#include "statistics/sums.h"

// The subtotals of the normative statements, and their rows in `nr_00`.
namespace ezu::statistics {

using NormativeMeasures = Measures<8>;

/// The fields of the measures, alike in the NR file and in `nr_00`.
const FieldList& normativeColumns();
NormativeMeasures normativeMeasures(const Record& input);

/// Appends a row for each category, with the caption on the first.
Records appendGroup(Table& statement, const QString& caption, const ByCategory<8>& sums);

/// By the first character of a department's code.
enum CareClass : size_t { Polyclinic, DayHospital, Hospital };
inline constexpr Codes careClasses{{u'1', u'2', u'3'}};

/// The sums of one organisation's rows.
class NormativeSums {
public:
    /// A row of an unknown class or category counts nowhere.
    void add(const Record& input, const NormativeMeasures& measures);
    /// Adds the three classes to `sums`.
    void addTotalTo(ByCategory<8>& sums) const;

    Records appendClassGroup(Table& statement, CareClass careClass) const;
    /// The polyclinic's group with rows for visits, appeals and urgent care after its first.
    Records appendPolyclinicByType(Table& statement) const;
    /// The first row of that group alone.
    Record appendPolyclinicTotal(Table& statement) const;

private:
    std::array<ByCategory<8>, 3> classes_{};
    std::array<NormativeMeasures, 3> types_{};
};

}  // namespace ezu::statistics
