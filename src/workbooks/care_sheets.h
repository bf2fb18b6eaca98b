#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "db/database.h"
#include "platform/xls/workbook.h"

// Sheets 4 to 8, one for each kind of care. The exports, the imports and the blank form are all made from these tables.
namespace ezu::workbooks {

inline constexpr int sheetCount = 8;

/// `med14_s` ("ВСЕГО"), `med14_s_5` ("Баз.ОМС") or `med14_s_55` (patients insured elsewhere).
using Store = TableOf;

struct CareLine {
    int number;
    QString caption;
    QString unit;
    /// In "ВСЕГО" and "Баз.ОМС" alike. The names follow an older form, not the line's number.
    FieldName volume;
    FieldName cost;
};

struct CareColumn {
    int number;
    /// Neighbours of one group share a heading.
    QString group;
    QString heading;
    Store store;
    /// Empty where the column has no figure for the line.
    std::function<FieldName(const CareLine&)> field;
    /// Later lines are only read.
    int lastExportedLine = 81;
};

struct CareCell {
    CellAddress address;
    Store store;
    /// Empty in a cell that carries no figure.
    FieldName field;
    bool isExported;
};

struct CareSheet {
    int position;
    int firstRow;
    QString tab;
    QString title;
    /// Ends the messages "... ПО СТАЦИОНАРУ".
    QString dative;
    /// Fields that no cell carries and that an import resets in "ВСЕГО" and "Баз.ОМС".
    FieldList resetOnImport;
    std::vector<CareColumn> columns;
    std::vector<CareLine> lines;

    /// Every column of every line.
    std::vector<CareCell> cells() const;
};

/// In the workbook's order, the 24-hour hospital first.
const std::array<CareSheet, 5>& careSheets();

}  // namespace ezu::workbooks
