/*
 * Describes the five forms in one table and hands out a description by reference.
 */
#include "f14form/variant.h"

#include <map>

namespace ezu::f14form {

const Variant& variantOf(EntryForm form) {
    using enum EntryForm;
    using enum Side;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // `at` throws for a form without an entry.
    static const std::map<EntryForm, Variant> variants{
        {form25_n, {"form25_n", Organisation, Layout::Current, currentSheets(Organisation)}},
        {form25, {"form25", Organisation, Layout::Older, olderSheets(Organisation)}},
        {form25_tfoms_n, {"form25_tfoms_n", Fund, Layout::Current, currentSheets(Fund)}},
        {form25_tfoms, {"form25_tfoms", Fund, Layout::Older, olderSheets(Fund)}},
        {form25_tfoms_cop, {"form25_tfoms_cop", Fund, Layout::EightSheets, eightSheets()}},
    };
    return variants.at(form);
}

}  // namespace ezu::f14form
