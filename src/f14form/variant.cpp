#include "f14form/variant.h"

#include <map>

namespace ezu::f14form {

Table& Variant::buffer(Database& db) const {
    return side == Side::Fund ? db.f14_med_foms : db.f14_med;
}

Sheets Variant::sheets() const {
    if (layout == Layout::EightSheets) return eightSheets();
    return layout == Layout::Current ? currentSheets(side) : olderSheets(side);
}

const Variant& variantOf(EntryForm form) {
    static const std::map<EntryForm, Variant> variants{
        {EntryForm::form25_n, {"form25_n", Side::Organisation, Layout::Current}},
        {EntryForm::form25, {"form25", Side::Organisation, Layout::Older}},
        {EntryForm::form25_tfoms_n, {"form25_tfoms_n", Side::Fund, Layout::Current}},
        {EntryForm::form25_tfoms, {"form25_tfoms", Side::Fund, Layout::Older}},
        {EntryForm::form25_tfoms_cop, {"form25_tfoms_cop", Side::Fund, Layout::EightSheets}},
    };
    return variants.at(form);
}

}  // namespace ezu::f14form
