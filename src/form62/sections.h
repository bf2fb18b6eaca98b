#pragma once

#include <QString>
#include <vector>

#include "db/database.h"

namespace ezu::form62 {

/// A section as its window shows it: the grid of the paper form.
struct Section {
    struct Line {
        int number = 0;
        /// Empty where the caption of the line above goes on.
        QString caption;
        QString unit;
    };
    struct Column {
        int number = 0;
        QString caption;
    };

    QString title;
    TableOf table = nullptr;
    FieldName (*cell)(int line, int column) = nullptr;
    QString linesHeading;
    QString columnsHeading;
    std::vector<Line> lines;
    std::vector<Column> columns;
};

Section organisationsSection();
Section careSection();
Section expensesSection();

}  // namespace ezu::form62
