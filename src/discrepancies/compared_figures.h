#pragma once

#include <QString>
#include <vector>

#include "platform/table/field_name.h"

namespace ezu::discrepancies {

enum class Section { Hospital, Polyclinic, Dentistry, DayHospital, Ambulance };

/// A figure that a submission and its organisation's normatives hold under one name.
struct ComparedFigure {
    FieldName field;
    /// The line, or line and column, as the protocol names it. Some name another line than the field's.
    QString label;
};

struct ComparedSection {
    Section section;
    std::vector<ComparedFigure> figures;
};

/// In the order of the protocol's rows.
const std::vector<ComparedSection>& comparedSections();

}  // namespace ezu::discrepancies
