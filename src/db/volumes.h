#pragma once

#include <QString>
#include <vector>

#include "db/period.h"
#include "platform/table/table.h"

// The planned-volume tables `st_nr_s`, `st_nr_15` and `st_nr_s_foms`: their keys, field lists and look-ups.
namespace ezu {

/// The organisation code of the regional total rows. "WW" is another code.
inline const QString regionalCode = "ww";

/// Classes of care, as `otd_cod` holds them.
namespace care {
inline const QString polyclinic = "  1";
inline const QString dayHospital = "  2";
inline const QString hospital = "  3";
inline const QString ambulance = "  4";
inline const QString dentistry = "118";
}  // namespace care

/// The part of a planned-volume row's key that follows the organisation: `otd_cod` and `otd_type`.
struct VolumeKey {
    QString careClass;
    QString type;
};

/// The 21 kinds of row that the regional totals and the merges go through, in their order.
const std::vector<VolumeKey>& volumeKeys();

/// By organisation, class and type.
Order volumeOrder(const Table& volumes);

/// An organisation's first row of a class, whatever its type: the class total where there is one. Blanks around the
/// code do not count. Absent, and so all zeros, when there is none.
Record classRow(const Table& volumes, const QString& code, const QString& careClass);
/// Its first row of a class and type: " " total, "Д" children, "П" visits, "О" appeals, "Н" urgent care.
Record classRow(const Table& volumes, const QString& code, const QString& careClass, const QString& type);

/// Whether a row was loaded for the period: its year, and its month alone, with no last month.
bool holdsVolumesOf(const Record& row, const Period& period);

/// The dental clinics, whose out-of-area dentistry stands on their polyclinic row: every code that sorts from "39" to
/// "44", such as "3a", and "L8".
bool isDentalClinic(const QString& code);
/// The dental clinics named one by one: "39" to "44" and "L8", and no code between them.
bool isListedDentalClinic(const QString& code);

namespace volumeFields {

/// `n2`, `n3_start`, `n3_end`: the year and months of the loaded figures.
const FieldList& period();
/// Planned, presented, excluded and accepted volume.
const FieldList& plan();
/// `zum0` to `zum5`: the accounting money, which the hospital row holds for the whole organisation.
const FieldList& accounting();
/// The counts and sums by type of care of the later statistics files.
const FieldList& statistics();
/// The counts and sums of health centres and rehabilitation, with their children's parts.
const FieldList& profiles();

/// The 85 fields that a regional row totals.
const FieldList& regional();
/// The 82 fields that a merge moves from a donor's row to the receiver's.
const FieldList& merged();
/// Every numeric field.
const FieldList& all();

}  // namespace volumeFields
}  // namespace ezu
