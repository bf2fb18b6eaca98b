#pragma once

#include <map>

#include "platform/table/record.h"

namespace ezu::normatives {

/// Running totals under field names. They stay exact until they are written; a name never added to reads as zero.
class Totals {
public:
    Decimal& operator[](FieldName field) { return values_[field]; }
    Decimal operator[](FieldName field) const;
    Decimal sum(const FieldList& fields) const;

    void add(const Record& row, const FieldList& fields);
    /// Sets every field that has a total, but for `leftOut`. Figures meant for an absent row are dropped.
    void writeTo(const Record& row, const FieldList& leftOut = {}) const;

private:
    std::map<FieldName, Decimal> values_;
};

}  // namespace ezu::normatives
