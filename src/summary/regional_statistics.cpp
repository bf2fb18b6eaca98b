/*
 * Replaces the regional rows of the statistics tables with fresh sums over the organisations'
 * rows. The order is the same throughout: drop the old regional rows, read what is left, append
 * the total. Reading before the drop would add the old total to the new one. The append functions
 * and departmentRows can also be called with another choice of rows, and then the caller must do
 * the dropping.
 */
#include "summary/regional_statistics.h"

#include <algorithm>

#include "db/rows.h"
#include "db/totals.h"
#include "db/volumes.h"
#include "summary/region.h"

namespace ezu::summary {
namespace {

const QStringList allAges{" "};
const QStringList withChildren{" ", "Д"};

/// The regional rows of one department code, one for each category.
struct DepartmentTotal {
    // A pointer to a member of Database, not a table, so the list can be built without a database
    // and is applied with db.*table.
    TableOf table;
    // The code written into the new row; the source rows are chosen by `summed`, whose entries are
    // matched as beginnings of codes.
    QString department;
    QStringList categories;
    QStringList summed;
    FieldList fields;
};

std::vector<DepartmentTotal> departmentTotals() {
    const FieldList visitsAndAppeals{"n146", "n148", "n150", "n260", "n263"};
    const FieldList healthCentre{"n146", "n258", "n260"};
    return {
        {&Database::lpu_otd_138, "138", allAges, {"138"}, healthCentre},
        {&Database::lpu_otd_138, "1-У", allAges, {"1-У"}, healthCentre},
        {&Database::lpu_otd_138, "138", {"Д"}, {"138"}, healthCentre},
        {&Database::lpu_otd_138, "1-У", {"Д"}, {"1-У"}, healthCentre},
        {&Database::lpu_otd_248,
         "248",
         allAges,
         departments::rehabilitation(),
         {"n56", "n57", "n148", "n263", "n54", "n215"}},
        {&Database::lpu_otd_351, "351", withChildren, departments::hospital(), {"n56", "n57"}},
        {&Database::lpu_otd_101, "101", withChildren, departments::polyclinic(), visitsAndAppeals},
        {&Database::lpu_otd_3s, "3", withChildren, {"3"}, {"n56", "n57", "n271"}},
        {&Database::lpu_otd_1p, "1", allAges, {"1"}, {"n146", "n150", "n148", "n212", "n258", "n261"}},
        {&Database::lpu_otd_2ds, "2", allAges, {"2"}, {"n54", "n215"}},
        {&Database::lpu_otd_4sp, "4", allAges, {"4"}, {"n152", "n153"}},
        {&Database::lpu_otd_132, "132", allAges, {"132"}, visitsAndAppeals},
    };
}

/// `stat_1` keeps its volumes as texts.
void setTextTotals(const Record& target, const Records& rows, const FieldList& fields, int width) {
    for (const FieldName& field : fields) {
        Decimal total;
        for (const Record& row : rows) total += Decimal::leadingNumber(row.text(field));
        // A field that is narrower than usual loses leading blanks, not digits.
        target.set(field, total.text(std::min<int>(width, target.text(field).size()), 0));
    }
}

// The rows are read between the drop and the append, so neither the old nor the new total is among
// them. Ten figures are added here to the 18 that appendStatisticsTotal writes.
void rebuildStatisticsTotal(Database& db) {
    dropRegionalRows(db.stat_1, "kod");
    const Records rows = db.stat_1.records();
    const Record regional = appendStatisticsTotal(db, rows);
    setTextTotals(regional, rows, {"r3_s", "r4_s", "r5_s", "r9_v", "r9_sl", "r9_usl"}, 10);
    setTotals(regional, rows, {"w3_s", "w4_s", "w5_s", "w9_v"});
}

void rebuildDepartmentTotals(Database& db) {
    const std::vector<DepartmentTotal> totals = departmentTotals();
    // All tables are cleared before the first total is appended. lpu_otd_138 is listed four times,
    // and dropping inside the next loop would remove the totals just written to it.
    for (const DepartmentTotal& total : totals) dropRegionalRows(db.*total.table, "n4");
    // Rows are read again for each total, when earlier totals may already be in the table. They
    // are not summed because no two entries of one table share both a category and a code
    // beginning; a new entry must keep to that.
    for (const auto& [table, department, categories, summed, fields] : totals) {
        for (const QString& category : categories) {
            appendDepartmentTotal(db.*table, department, category, departmentRows(db.*table, summed, category), fields);
        }
    }
}

}  // namespace

void dropRegionalRows(Table& table, FieldName codeField) {
    const Records regional = table.where(isRegional(codeField));
    if (regional.empty()) return;
    for (const Record& row : regional) row.markDeleted();
    table.pack();
}

// Does not look for an existing regional row. The caller drops it first and selects the rows
// before this call.
Record appendStatisticsTotal(Database& db, const Records& rows) {
    Record regional = addRow(db.stat_1, {{"kod", regionalCode}, {"naim", regionName}});
    setTextTotals(regional, rows, fieldsNamed("r3 r4 r5 r7 r9 r12 r13 r14"), 20);
    setTotals(regional, rows, fieldsNamed("w3 w4 w5 w7 w9 w11 w12 w14 w15 w16"));
    return regional;
}

// The category must match exactly, the department only by its beginning: "3" takes both 351 and
// 348. A row that matches several codes is still returned once.
Records departmentRows(const Table& table, const QStringList& departments, const QString& category) {
    return table.where([&](const Record& row) {
        const QString department = row.text("otd");
        return row.text("kateg") == category &&
               std::ranges::any_of(departments, [&](const QString& code) { return department.startsWith(code); });
    });
}

// The row is added even when there is nothing to sum, so each department and category asked for is
// present in the table.
Record appendDepartmentTotal(Table& table, const QString& department, const QString& category, const Records& rows,
                             const FieldList& fields) {
    Record regional = addRow(table, {{"n4", regionalCode}, {"otd", department}, {"kateg", category}});
    setTotals(regional, rows, fields);
    return regional;
}

const QStringList& departments::rehabilitation() {
    static const QStringList codes{"248", "249", "250", "1-У", "348", "349", "350"};
    return codes;
}

const QStringList& departments::hospital() {
    static const QStringList codes{"351", "352", "353", "354", "355"};
    return codes;
}

// Not an unbroken range: 109, 110 and 118 are absent, so rows with these codes stay out of the
// total for 101.
const QStringList& departments::polyclinic() {
    static const QStringList codes =
        QString("101 102 103 104 105 106 107 108 111 112 113 114 115 116 117 119 120 121 122 123 124 125 126 127 128")
            .split(' ');
    return codes;
}

void rebuildOutOfAreaTotal(Table& table) {
    dropRegionalRows(table, "lpu_cod");
    // Taken before addRow, so the new regional row is not part of its own sum.
    const Records rows = table.records();
    setTotals(addRow(table, {{"lpu_cod", regionalCode}}), rows, fieldsNamed(R"(
        staz_06_6 staz_06_9 staz_09_6 staz_09_9 staz_5_2 staz_6_2 staz_11
        amb_18_6 amb_18_9 amb_21_6 amb_21_9 amb_24_6 amb_24_9 amb_26_6 amb_26_9 amb_29_6 amb_29_9 amb_32_6 amb_32_9)"));
}

void rebuildRegionalStatistics(Database& db) {
    rebuildStatisticsTotal(db);
    rebuildDepartmentTotals(db);
    rebuildOutOfAreaTotal(db.f14_mtr_00011n);
}

}  // namespace ezu::summary
