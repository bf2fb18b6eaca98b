#pragma once

#include "db/database.h"
#include "f14form/sheet.h"

namespace ezu::f14form {

/// The five variants of the entry and review form.
enum class EntryForm { form25, form25_n, form25_tfoms, form25_tfoms_cop, form25_tfoms_n };

enum class Layout { Current, Older, EightSheets };

struct Variant {
    QString name;
    Side side;
    Layout layout;

    /// The table whose first record the form shows.
    Table& buffer(Database& db) const;
    Sheets sheets() const;
};

const Variant& variantOf(EntryForm form);

}  // namespace ezu::f14form
