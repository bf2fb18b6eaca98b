#pragma once

#include <QString>
#include <vector>

#include "platform/table/field_name.h"

namespace ezu::structure {

/// One of the 25 counts of institutions that describe an organisation.
struct StructureLine {
    /// Heads the kind of care that begins with this line; empty on its further lines.
    QString section;
    QString number;
    QString caption;
    /// In the directory, the buffer and the record of form No. 14.
    FieldName count = {};
    /// The buffer's name for the count as the organisation reported it.
    FieldName reported = {};
};

/// In the order of their numbers.
const std::vector<StructureLine>& structureLines();

}  // namespace ezu::structure
