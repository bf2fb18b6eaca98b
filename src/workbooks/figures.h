#pragma once

#include <vector>

#include "platform/table/record.h"

namespace ezu::workbooks {

struct FieldFigure {
    FieldName field;
    Decimal value;
};

/// What a workbook holds for one record. A load reads all its figures before it writes any.
using Figures = std::vector<FieldFigure>;

inline void store(const Figures& figures, const Record& record) {
    for (const FieldFigure& figure : figures) record.set(figure.field, figure.value);
}

}  // namespace ezu::workbooks
