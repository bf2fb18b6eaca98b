#pragma once

#include <QStringList>

#include "app/session.h"
#include "db/volumes.h"

/// The regional rows of the payments, the beds and the planned volumes. None of them depends on a period.
namespace ezu::summary {

/// Renews the regional rows of `smo_itg_2009` and `tfoms_2009`, adding them where they are missing.
void totalPayments(Database& db);

/// The regional row of `koiki`, added where it is missing, with no beds and no places.
Record resetRegionalBeds(Database& db);

/// Writes the beds and places of these organisations into the regional row.
void totalBeds(Database& db, const QStringList& codes);

/// The planned-volume rows of this kind, one for each of these organisations that has one.
Records volumeRows(const Database& db, const QStringList& codes, const VolumeKey& key);

/// Appends to `st_nr_s_foms` the regional row of this kind: the sums of `fields` over `rows`, with the year, months
/// and category of `heading`.
void appendRegionalVolumes(Database& db, const VolumeKey& key, const Records& rows, const Record& heading,
                           const FieldList& fields = volumeFields::regional());

void reportLeftOut(Dialogs& ui, int count);

}  // namespace ezu::summary
