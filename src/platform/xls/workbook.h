#pragma once

#include <QString>
#include <memory>

#include "platform/text/decimal.h"

namespace ezu {

/// Sheet position, row and column, each from 1.
struct CellAddress {
    int sheet = 1;
    int row = 1;
    int column = 1;
};

/// An Excel 97-2003 workbook, held in memory. Every Failure names the file; a sheet that it lacks is one.
class Workbook {
public:
    explicit Workbook(const QString& path);
    Workbook(Workbook&&) noexcept;
    ~Workbook();

    const QString& path() const;
    void requireSheets(int count) const;

    /// A formula gives its stored result, a text the number that it begins with; anything else is 0.
    Decimal number(CellAddress cell) const;
    /// Empty unless the cell, or its formula's stored result, is a text.
    QString text(CellAddress cell) const;

    /// The cell keeps its format. A formula in it is replaced.
    void set(CellAddress cell, const Decimal& number);
    void set(CellAddress cell, const QString& text);

    /// Replaces the file in one step. All that was not set is kept, and formulas are calculated anew when a
    /// spreadsheet program next opens it.
    void save() const;

private:
    struct Content;
    std::unique_ptr<Content> content_;
};

}  // namespace ezu
