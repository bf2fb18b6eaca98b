#pragma once

#include <QStringList>

#include "app/session.h"
#include "db/volumes.h"

/// The regional rows of the payments, the beds and the planned volumes. None of them depends on a period.
namespace ezu::summary {

/// Renews the regional rows of `smo_itg_2009` and `tfoms_2009`, adding them where they are missing.
void totalPayments(Database& db, const QStringList& leftOut = {});

/// The regional row of `koiki`, added where it is missing, with no beds and no places.
Record resetRegionalBeds(Database& db);

/// Writes the beds and places of these organisations into the regional row.
void totalBeds(Database& db, const QStringList& codes);

/// Each of these fields of `regional` becomes the total of these organisations, as a text of at least `width`.
void setBedTotals(const Database& db, const Record& regional, const QStringList& codes, const FieldList& fields,
                  int width);

/// The first planned-volume row in key order: it tells which year and months were loaded.
Record firstVolumeRow(const Database& db);

/// The planned-volume rows of this kind, one for each of these organisations that has one.
Records volumeRows(const Database& db, const QStringList& codes, const VolumeKey& key);

/// Appends to `st_nr_s_foms` the regional row of this kind: the sums over `rows`, with the year, months
/// and category of `heading`.
Record appendRegionalVolumes(Database& db, const VolumeKey& key, const Records& rows, const Record& heading);

void reportLeftOut(Dialogs& ui, int count);

}  // namespace ezu::summary
