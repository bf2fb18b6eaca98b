#pragma once

#include <QString>
#include <vector>

#include "app/session.h"

// Section 1 as the fund's accounting has it: the table `f14_f_lpu`, and its buffer `f14_f_lpu_s`.
namespace ezu::structure {

/// Column 3 counts legal entities, column 4 their separate subdivisions.
inline constexpr int entityColumn = 3, subdivisionColumn = 4;

struct AccountingLine {
    int number = 0;
    /// Those that the paper form does not cross out.
    std::vector<int> columns;
    QString caption;
};

const std::vector<AccountingLine>& accountingLines();
FieldName accountingCell(int line, int column);

/// Line 01 of column 3, and the cells that it adds up.
inline constexpr FieldName accountingTotal = "s_01_3";
const FieldList& accountingSummands();

/// Fills the buffer from a list's row, whose period and code become the working ones. Without a row it gets a
/// placeholder.
void fetchAccountingRow(Session& session, const Record& listRow);
void totalAccountingBuffer(const Database& db);
/// Writes the buffer's cells back, dated today.
void storeAccountingRow(Session& session);

void previewAccountingSection(Session& session);

}  // namespace ezu::structure
