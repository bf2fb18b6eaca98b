#pragma once

#include <QString>
#include <vector>

#include "app/session.h"

namespace ezu {

/// A table that the start-up opens and that stays open for the whole run.
struct CatalogueEntry {
    enum AtStart { Kept, Emptied };

    int area;
    TableOf table;
    /// Under the database folder, without ".dbf".
    const char* file;
    Schema (*schema)();
    /// The fields of its orders, separated by blanks. A file that lacks one is refused.
    const char* keyFields = "";
    /// The changing part of the progress text; empty shows none.
    const char* progress = "";
    AtStart atStart = Kept;

    QString path() const { return QString(file) + ".dbf"; }
    /// Without folder and extension.
    QString name() const { return QString(file).section('/', -1); }
};

/// The edition's tables in the order of their opening.
const std::vector<CatalogueEntry>& catalogue(Edition edition);

/// By `name()`, ignoring case. Null when the edition has no such table.
const CatalogueEntry* findInCatalogue(Edition edition, const QString& name);

}  // namespace ezu
