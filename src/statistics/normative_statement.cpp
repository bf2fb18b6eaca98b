/*
 * Turns planned-volume rows, sorted by organisation and department, into statement rows and
 * subtotals. For one organisation, a row is first summed and then perhaps written, and the
 * subtotals of a class go out once a row past that class arrives; finishing writes those still due
 * and the total. For the region, rows are summed one organisation at a time and only blocks of
 * subtotals are written. Both ways depend on the sort order.
 */
#include "statistics/normative_statement.h"

#include <algorithm>

#include "db/volumes.h"
#include "statistics/normative_sums.h"

namespace ezu::statistics {
namespace {

using Row = Records::const_iterator;

/// Past the last row of the organisation that `first` belongs to.
Row endOfOrganisation(Row first, Row end) {
    // A binary search, so the rows must be sorted by `n4`; `first` is read at once and must not be
    // `end`.
    const QString code = first->text("n4");
    return std::partition_point(first, end, [&](const Record& row) { return row.text("n4") == code; });
}

QString departmentName(const Table& directory, const QString& code) {
    // The first digit and the rest are looked up apart: "205" becomes `typelpu` 2 and `cod_otd`
    // "05". A code that starts with no digit is not looked up.
    const Record entry = code[0].isDigit()
                             ? directory.by({"typelpu", "cod_otd"}).findByPrefix({code[0].digitValue(), code.mid(1)})
                             : Record();
    return entry ? entry.text("naimotd") : "  нет в справочнике  ";
}

/// Writes one organisation's rows, in the order of their departments, and the subtotals between them.
class OrganisationStatement {
public:
    OrganisationStatement(Table& statement, const Table& directory, NormativeRows options)
        : statement_(statement), directory_(directory), options_(options) {}

    /// `next` is absent after the organisation's last row.
    void add(const Record& row, const Record& next) {
        const QString department = row.text("otd_cod");
        if (department != department_) heading_ = {department, departmentName(directory_, department)};
        department_ = department;

        const auto careClass = careClasses.indexOf(department);
        // Subtotals have to be written before this row, to stand above it. An unknown class
        // compares unequal to Polyclinic and so closes the polyclinic too. If department "301"
        // comes straight after "112", the polyclinic is closed first and then the day hospital,
        // with zero sums.
        if (careClass != Polyclinic) closeClassesUpTo(Polyclinic, row);
        if (careClass == Hospital) closeClassesUpTo(DayHospital, row);

        const NormativeMeasures measures = normativeMeasures(row);
        // Summed before the checks below, so a row that is left out still counts in the subtotals.
        sums_.add(row, measures);

        if (categories.indexOf(row.text("kateg")) == AllPatients) {
            heading_.code = department;
            // A total that only repeats the department's next row is left out, and that row takes its heading.
            if (next && next.text("otd_cod") == department && normativeMeasures(next) == measures) return;
        }
        if (measures != NormativeMeasures() && isListed(department)) append(row, measures);
        // Later rows of the department show no name, and no code unless they are for all patients.
        heading_ = {};
    }

    // Takes the organisation's last row for the period and code. Classes without rows get their
    // groups here as well.
    void finish(const Record& last) {
        closeClassesUpTo(Hospital, last);
        ByCategory<8> total;
        sums_.addTotalTo(total);
        stamp(appendGroup(statement_, " ИТОГО :      ", total), last);
    }

private:
    bool isListed(const QString& department) const {
        return options_.departments == Departments::All ||
               (options_.departments == Departments::Dentistry && department == care::dentistry);
    }

    void append(const Record& input, const NormativeMeasures& measures) {
        const Record row = statement_.append();
        stamp({row}, input);
        row.set("otd_cod", heading_.code);
        row.set("naim_otd", heading_.name);
        row.copyFrom(input, {"kateg"});
        if (options_.types != CareTypes::Ignored) row.copyFrom(input, {"otd_type"});
        measures.writeTo(row, normativeColumns());
    }

    /// Writes the subtotals that are still due, with the period of the input row `at`.
    void closeClassesUpTo(CareClass last, const Record& at) {
        for (; closedClasses_ <= last; ++closedClasses_) {
            const auto careClass = static_cast<CareClass>(closedClasses_);
            const bool byType = careClass == Polyclinic && options_.types != CareTypes::Ignored;
            stamp(byType ? appendPolyclinicByType(at) : sums_.appendClassGroup(statement_, careClass), at);
        }
    }

    // The rows for single types already carry their own letter. The total takes the type of `at`,
    // as do the rows of adults and children when the options ask for it.
    Records appendPolyclinicByType(const Record& at) {
        const Records rows = sums_.appendPolyclinicByType(statement_);
        for (const Record& row : rows) {
            const bool isCategory = categories.indexOf(row.text("kateg")) != AllPatients;
            if (row == rows.front() || (isCategory && options_.types == CareTypes::ShownOnCategories)) {
                row.copyFrom(at, {"otd_type"});
            }
        }
        return rows;
    }

    static void stamp(const Records& rows, const Record& input) {
        for (const Record& row : rows) row.copyFrom(input, volumeFields::period() + FieldList{"n4"});
    }

    struct Heading {
        QString code, name;
    };

    Table& statement_;
    const Table& directory_;
    NormativeRows options_;
    NormativeSums sums_;
    // How many classes have their subtotals written, which is also the index of the next one due.
    // It only grows, so repeated calls write no class twice.
    size_t closedClasses_ = 0;
    QString department_;
    /// What the next row shows of its department.
    Heading heading_;
};

// Six polyclinic rows, then three each for the day hospital, the hospital and the total: fifteen
// in all.
Records appendBlock(Table& statement, const NormativeSums& sums) {
    Records rows = sums.appendPolyclinicByType(statement);
    const auto keep = [&rows](const Records& group) { rows.insert(rows.end(), group.begin(), group.end()); };
    keep(sums.appendClassGroup(statement, DayHospital));
    keep(sums.appendClassGroup(statement, Hospital));
    ByCategory<8> total;
    sums.addTotalTo(total);
    keep(appendGroup(statement, " ИТОГО по ЛПУ:  ", total));
    return rows;
}

/// An organisation that the list does not know gets only the first row of its block.
NamedOrganisation appendOrganisation(Table& statement, const NormativeSums& sums, const Record& last,
                                     const Table& organisations) {
    const QString code = last.text("n4");
    const Record known = organisations.by({"lpu_cod"}).findByPrefix({code});
    const QString name = known ? known.text("lpu_name") : "  нет в справочнике МО ";

    const Records block = known ? appendBlock(statement, sums) : Records{sums.appendPolyclinicTotal(statement)};
    for (const Record& row : block) row.copyFrom(last, volumeFields::period());
    // The first row alone names the organisation; the others get just the period.
    block.front().copyFrom(last, {"n4", "otd_type"});
    block.front().set("lpu_name", name);
    return {code, name};
}

}  // namespace

Records rowsFrom(const Table& input, const QString& code) {
    const Order order = input.by({"n4", "otd_cod"});
    const Record first = order.find({code, QString("100")});
    if (!first || code.trimmed().isEmpty()) return {};
    Records rows = order.records();
    // Drops what sorts before the found row. The rows of later organisations stay, and a caller
    // that wants one organisation has to cut them off.
    rows.erase(rows.begin(), std::ranges::find(rows, first));
    return rows;
}

// `rows` must not be empty: its first row tells the organisation, and `end[-1]` is read after the
// loop.
void fillNormativeStatement(Table& statement, const Records& rows, const Table& directory, NormativeRows options,
                            Dialogs& ui) {
    OrganisationStatement writer(statement, directory, options);
    const Row end = endOfOrganisation(rows.begin(), rows.end());
    int count = 0;
    for (Row row = rows.begin(); row != end; ++row) {
        ui.msg(++count);
        // A row at `end` would belong to another organisation, so it is not offered for
        // comparison.
        writer.add(*row, row + 1 == end ? Record() : row[1]);
    }
    writer.finish(end[-1]);
}

NamedOrganisation fillRegionalStatement(Table& statement, const Records& rows, const Table& organisations,
                                        Dialogs& ui) {
    NamedOrganisation last;
    ByCategory<8> grandTotal;
    int count = 0;
    for (Row row = rows.begin(); row != rows.end();) {
        NormativeSums sums;
        for (const Row end = endOfOrganisation(row, rows.end()); row != end; ++row) {
            ui.msg(++count);
            sums.add(*row, normativeMeasures(*row));
        }
        // An organisation that the list does not know counts here as well, though its block is cut
        // to one row.
        sums.addTotalTo(grandTotal);
        last = appendOrganisation(statement, sums, row[-1], organisations);
    }
    appendGroup(statement, " ИТОГО по ВСЕМ ЛПУ:      ", grandTotal);
    return last;
}

}  // namespace ezu::statistics
