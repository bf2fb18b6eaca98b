/*
 * Sums figures by field name over many rows and writes the results to one record.
 */
#include "normatives/totals.h"

namespace ezu::normatives {

Decimal Totals::operator[](FieldName field) const {
    // Looks up without inserting: the non-const operator creates a zero entry, which writeTo would
    // then store over the field's value.
    const auto total = values_.find(field);
    return total == values_.end() ? Decimal() : total->second;
}

Decimal Totals::sum(const FieldList& fields) const {
    Decimal total;
    for (const FieldName field : fields) total += (*this)[field];
    return total;
}

void Totals::add(const Record& row, const FieldList& fields) {
    for (const FieldName field : fields) values_[field] += row.number(field);
}

void Totals::writeTo(const Record& row, const FieldList& leftOut) const {
    if (!row) return;
    for (const auto& [field, total] : values_) {
        if (!contains(leftOut, field)) row.set(field, total);
    }
}

}  // namespace ezu::normatives
