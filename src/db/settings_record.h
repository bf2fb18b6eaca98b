#pragma once

#include <QString>

#include "db/database.h"

// What the actions note in the one record of `prom_f14`.
namespace ezu {

/// The last work done, in `per_1`.
inline void noteStatus(Database& db, const QString& status) {
    db.prom_f14.first().set("per_1", status);
}

}  // namespace ezu
