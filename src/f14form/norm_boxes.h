#pragma once

#include <QString>

#include "db/expected_values.h"
#include "platform/table/field_name.h"

namespace ezu::f14form {

/// The box in which a sheet shows an expected value.
struct NormBox {
    FieldName variable;
    /// Unique within its page only.
    QString name;
    /// What the value means, for one that stands beside no line.
    QString caption;
};

const NormBox& normBoxOf(Like variable);

}  // namespace ezu::f14form
