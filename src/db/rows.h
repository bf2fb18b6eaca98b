/*
 * Fills named fields of a record in the order given, so a field that is listed twice ends up with
 * its later value.
 */
#pragma once

#include <initializer_list>

#include "platform/table/table.h"

namespace ezu {

struct FieldValue {
    FieldName field;
    Value value;
};

inline void setFields(const Record& record, std::initializer_list<FieldValue> values) {
    for (const auto& [field, value] : values) record.set(field, value);
}

/// `addRow(db.koiki, {{"codlpu", "57"}, {"k_kr_stac", "120"}})`; the other fields stay blank.
inline Record addRow(Table& table, std::initializer_list<FieldValue> values) {
    const Record record = table.append();
    setFields(record, values);
    return record;
}

}  // namespace ezu
