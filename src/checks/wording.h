#pragma once

#include <QString>

#include "checks/figures.h"

namespace ezu::checks {

/// The figures that the texts of one rule can name.
struct Operands {
    Sum found;
    Sum wanted;
    /// What the row shows although the rule does not test it.
    Sum quoted;
};

/// Fills the placeholders of a rule's text.
///
/// `{V}` is the value found, `{E}` the value expected and `{Q}` the quoted one; `{V2}` is the second term alone and
/// `{E-V}` a difference. Each is written as an amount text; `{E:n}` makes it a count, `{E:t}` drops the leading
/// blanks, `{E:nt}` does both.
QString worded(const QString& pattern, const Operands& operands, const Facts& facts);

}  // namespace ezu::checks
