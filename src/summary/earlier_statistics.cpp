/*
 * Makes the regional rows of the statistics tables by adding up the organisations' rows.
 * `appendRegionalRows` does the sums for whichever codes its predicate accepts:
 * `buildEarlierStatistics` accepts all of them and goes on to fill the out-of-area record, while
 * `rebuildGroupStatistics` takes only a given group. Old regional rows have to be gone before new
 * ones are added, or they would be summed as if they were an organisation.
 */
#include "summary/earlier_statistics.h"

#include <functional>

#include "db/rows.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "summary/regional_statistics.h"

namespace ezu::summary {
namespace {

// Appends without looking for an existing regional row, so the caller must have removed the old
// ones. `counts` sees only the first two characters of a code: a row coded "0712" is judged as
// "07".
void appendRegionalRows(Database& db, const std::function<bool(const QString& code)>& counts) {
    const auto counted = [&](const Records& rows, FieldName codeField) {
        return filtered(rows, [&](const Record& row) { return counts(row.text(codeField).left(2)); });
    };
    appendStatisticsTotal(db, counted(db.stat_1.records(), "kod"));

    // Two categories and two departments give four totals, each from its own rows.
    for (const QString category : {" ", "Д"}) {
        for (const QString department : {"138", "1-У"}) {
            const Records rows = counted(departmentRows(db.lpu_otd_138, {department}, category), "n4");
            appendDepartmentTotal(db.lpu_otd_138, department, category, rows, {"n146", "n258", "n260"});
        }
    }

    // The rows of all rehabilitation departments go into one total under "248". They are picked
    // before that total is appended, so it is not among them.
    const Records rows = counted(departmentRows(db.lpu_otd_248, departments::rehabilitation(), " "), "n4");
    const Record total = appendDepartmentTotal(db.lpu_otd_248, "248", " ", rows, {"n218", "n263", "n215"});
    // Each of these fields takes in a second column: where `n56` adds up to 40 and `n216` to 5,
    // the total's `n56` becomes 45.
    setFields(total, {{"n56", sumOf(rows, {"n56", "n216"})},
                      {"n148", sumOf(rows, {"n148", "n261"})},
                      {"n54", sumOf(rows, {"n54", "n213"})}});
}

/// A figure of the out-of-area record: its two fields, and the columns of a department table that add up to it.
struct OutOfAreaFigure {
    // `columns` is a list of field names separated by spaces. Both fields are summed from the same
    // columns and differ only in the category of the rows, so a name left out or repeated shifts
    // both figures.
    FieldName allAges, children;
    const char* columns;
};

const std::vector<OutOfAreaFigure> hospitalFigures{
    {"staz_05_6", "staz_06_6", "n56 n216 n31 n24 n17 n10 n168 n180 n192 n204"},
    {"staz_05_9", "staz_06_9", "n218 n170 n182 n194 n206 n38 n44"},
};

// Visits, appeals and urgent care, each as a count and as a cost.
const std::vector<OutOfAreaFigure> polyclinicFigures{
    {"amb_15_6", "amb_18_6",
     "n145 n147 n258 n259 n111 n112 n119 n120 n127 n128 n135 n136 n222 n223 n231 n232 n240 n241 n249 n250"},
    {"amb_15_9", "amb_18_9", "n260 n224 n233 n242 n251"},
    {"amb_27_6", "amb_29_6",
     "n148 n149 n261 n262 n113 n114 n121 n122 n129 n130 n137 n138 n225 n226 n234 n235 n243 n244 n252 n253"},
    {"amb_27_9", "amb_29_9", "n263 n227 n236 n245 n254"},
    {"amb_22_6", "amb_24_6",
     "n150 n151 n264 n265 n115 n116 n123 n124 n131 n132 n139 n140 n228 n229 n237 n238 n246 n247 n255 n256"},
    {"amb_22_9", "amb_24_9", "n266 n230 n239 n248 n257"},
};

void setOutOfAreaFigures(const Record& total, const Table& source, const QStringList& departments,
                         const std::vector<OutOfAreaFigure>& figures) {
    // The figure for all ages comes from the rows of category " " alone; the children's rows are
    // not added to it.
    const Records allAges = departmentRows(source, departments, " ");
    const Records children = departmentRows(source, departments, "Д");
    for (const OutOfAreaFigure& figure : figures) {
        const FieldList columns = fieldsNamed(figure.columns);
        // Sums over rows and columns together: two rows with 3 and 4 in one column and 1 and 0 in
        // another give 8.
        total.set(figure.allAges, sumOf(allAges, columns));
        total.set(figure.children, sumOf(children, columns));
    }
}

}  // namespace

// Has to run before `buildEarlierStatistics`, which does not clear these four tables itself. The
// last two get no regional row in this code, but the out-of-area figures are summed from them with
// no test of the organisation's code.
void dropEarlierStatistics(Database& db) {
    dropRegionalRows(db.stat_1, "kod");
    for (Table* table : {&db.lpu_otd_138, &db.lpu_otd_248, &db.lpu_otd_351, &db.lpu_otd_101}) {
        dropRegionalRows(*table, "n4");
    }
}

void buildEarlierStatistics(Database& db) {
    appendRegionalRows(db, [](const QString&) { return true; });

    // The table also holds every organisation's normatives, which nothing could bring back.
    db.f14_med_00011n.removeWhere(isRegional("lpu_cod"));
    // The new row starts with its code only. The two calls below fill different fields of it, the
    // first the `staz_` ones and the second the `amb_` ones, so their order is free.
    const Record total = addRow(db.f14_med_00011n, {{"lpu_cod", regionalCode}});
    setOutOfAreaFigures(total, db.lpu_otd_351, departments::hospital(), hospitalFigures);
    setOutOfAreaFigures(total, db.lpu_otd_101, departments::polyclinic(), polyclinicFigures);
}

// Leaves the out-of-area record and its two source tables as they are. `codes` must hold codes of
// two characters, since that is what the predicate is given; a longer one would match no row.
void rebuildGroupStatistics(Database& db, const QStringList& codes) {
    // Unlike `dropRegionalRows`, this spares the organisations' rows that are marked deleted.
    db.stat_1.removeWhere(isRegional("kod"));
    db.lpu_otd_138.removeWhere(isRegional("n4"));
    db.lpu_otd_248.removeWhere(isRegional("n4"));
    appendRegionalRows(db, [&](const QString& code) { return codes.contains(code); });
}

}  // namespace ezu::summary
