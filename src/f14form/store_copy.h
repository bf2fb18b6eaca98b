#pragma once

#include <functional>

#include "app/session.h"
#include "db/submissions.h"

namespace ezu::f14form {

/// Writes `fields` of a buffer's record into the record of the same key in `med14_s`. Only a new entry receives the
/// name, address and key as well.
Upserted copyToStore(Database& db, const Record& record, const FieldList& fields);

/// The question of the record bar's "<<<". Yes runs `store` and tells the user how the record was stored.
void offerToStore(Dialogs& ui, const std::function<Upserted()>& store);

}  // namespace ezu::f14form
