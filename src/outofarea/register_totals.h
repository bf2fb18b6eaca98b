#pragma once

#include "db/database.h"

namespace ezu::outofarea {

/// The fields of the register of paid out-of-area cases that the figures are made of.
const FieldList& registerFields();

/// Appends to `figures` one row for each organisation of the register, with every figure of the row totalled over
/// its cases, in the order of the codes. The regional code is not an organisation's and is passed over. Gives the
/// number of rows appended.
int appendRegisterTotals(const Database& db, const Table& paidCases, Table& figures);

}  // namespace ezu::outofarea
