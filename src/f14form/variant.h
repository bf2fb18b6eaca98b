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
    Sheets sheets;

    /// The table whose first record the form shows.
    Table& buffer(Database& db) const { return side == Side::Fund ? db.f14_med_foms : db.f14_med; }
    /// These two have a header and a panel of their own, and report a save instead of warning before it.
    bool isOlderFundForm() const { return side == Side::Fund && layout != Layout::Current; }
};

const Variant& variantOf(EntryForm form);

}  // namespace ezu::f14form
