#pragma once

#include "app/session.h"

namespace ezu::structure {

/// Numbers the directory rows that pass `listed` (all without it) from 1 in `nom_por`, and the others with 0. Gives
/// the numbered rows, in code order.
Records numberDirectory(Database& db, const RecordFilter& listed = {});
/// Numbers the directory and previews the numbered rows.
void previewDirectory(Session& session, const QString& layout, const RecordFilter& listed = {});

void previewStatuses(Session& session);
void previewStructures(Session& session);

}  // namespace ezu::structure
