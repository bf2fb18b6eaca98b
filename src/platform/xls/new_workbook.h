#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace ezu {

enum class CellStyle {
    Note,     ///< plain text on one line
    Title,    ///< large, bold, centred
    Heading,  ///< bordered, bold, centred, shaded
    Caption,  ///< bordered text
    Code,     ///< bordered, centred
    Figure,   ///< bordered, for a number with two decimals
    Unused,   ///< bordered and greyed: nothing goes here
    Entry,    ///< a line to write a text on
};

/// One cell, or several merged into one. Rows and columns count from 1.
struct SheetBox {
    int row = 1;
    int column = 1;
    CellStyle style = CellStyle::Note;
    QString text;
    int columns = 1;
    int rows = 1;
};

/// A sheet that prints on A4, one page wide.
struct SheetDesign {
    QString name;
    /// In characters, from the first column.
    std::vector<int> columnWidths;
    /// In points, by row. Other rows fit their unmerged text.
    std::map<int, int> rowHeights;
    std::vector<SheetBox> boxes;
    bool landscape = true;
};

/// The file content of a new Excel 97-2003 workbook.
QByteArray newWorkbook(const std::vector<SheetDesign>& sheets);

}  // namespace ezu
