#pragma once

#include <QString>

#include "db/expected_values.h"
#include "platform/table/table.h"

namespace ezu::protocols {

/// Whether the polyclinic's rows of appeals and of children are read.
enum class PolyclinicRows { All, WithoutAppealsAndChildren };

/// Sets the values that the planned-volume table gives for one organisation's form; those without a row become 0.
void setExpectedLines(ExpectedValues& like, const Table& volumes, const QString& code, PolyclinicRows rows);

}  // namespace ezu::protocols
