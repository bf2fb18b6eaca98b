#pragma once

#include <QStringList>

#include "db/database.h"

/// The regional rows of the statistics that come from outside: `stat_1`, the department tables and `f14_mtr_00011n`.
namespace ezu::summary {

/// Removes the regional rows by packing the table, so rows that were marked deleted go with them. A table without
/// regional rows is not packed.
void dropRegionalRows(Table& table, FieldName codeField);

/// Appends the regional row of `stat_1` with the 18 figures of these rows that the checks read.
Record appendStatisticsTotal(Database& db, const Records& rows);

/// The rows of a department table in one category (" " all ages, "Д" children) of these departments. A single
/// digit stands for all departments of that class of care.
Records departmentRows(const Table& table, const QStringList& departments, const QString& category);

/// Appends a regional row to a department table, with the sums of `fields` over `rows`.
Record appendDepartmentTotal(Table& table, const QString& department, const QString& category, const Records& rows,
                             const FieldList& fields);

namespace departments {
/// Of `lpu_otd_248`, with the row of services.
const QStringList& rehabilitation();
/// Of `lpu_otd_351`.
const QStringList& hospital();
/// Of `lpu_otd_101`.
const QStringList& polyclinic();
}  // namespace departments

/// The regional row of `f14_mtr_00011n`, which carries 19 of its figures.
void rebuildOutOfAreaTotal(Table& table);

/// Drops and builds anew the regional rows of all eleven tables.
void rebuildRegionalStatistics(Database& db);

}  // namespace ezu::summary
