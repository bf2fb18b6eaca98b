/*
 * Joins, filters, searches and parses lists of column names. Order and duplicates are kept, and
 * names match without regard to letter case because FieldName lowers the letters when it is built.
 */
#include "platform/table/field_name.h"

#include <algorithm>
#include <sstream>

namespace ezu {

FieldList operator+(FieldList first, const FieldList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

FieldList without(FieldList fields, const FieldList& leftOut) {
    std::erase_if(fields, [&](FieldName field) { return contains(leftOut, field); });
    return fields;
}

bool contains(const FieldList& fields, FieldName field) {
    return std::ranges::find(fields, field) != fields.end();
}

// A text of blanks alone gives an empty list.
FieldList fieldsNamed(std::string_view names) {
    FieldList fields;
    std::istringstream words{std::string(names)};
    for (std::string name; words >> name;) fields.emplace_back(name);
    return fields;
}

}  // namespace ezu
