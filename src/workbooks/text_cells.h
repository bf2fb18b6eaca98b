#pragma once

#include <optional>

#include "platform/xls/workbook.h"

// The cells that exports fill with texts. No import reads them.
namespace ezu::workbooks {

namespace title {
inline constexpr CellAddress month{1, 12, 77};
/// Its last two digits.
inline constexpr CellAddress year{1, 12, 94};
inline constexpr CellAddress mark{1, 12, 108};
inline constexpr CellAddress name{1, 35, 48};
inline constexpr CellAddress address{1, 37, 19};
}  // namespace title

/// The foot of sheet 8: the official who drew the form up.
struct SignatureCells {
    CellAddress position, name, telephone;
    /// Always receives three blanks.
    CellAddress spare;
    std::optional<CellAddress> date;
};

inline constexpr SignatureCells fundSignature{{8, 22, 3}, {8, 22, 5}, {8, 25, 2}, {8, 25, 3}, CellAddress{8, 25, 5}};
inline constexpr SignatureCells organisationSignature{{8, 22, 2}, {8, 22, 4}, {8, 25, 1}, {8, 25, 2}};

}  // namespace ezu::workbooks
