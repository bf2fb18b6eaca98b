/*
 * Holds the periods, the workbook helpers and the expected boxes that the workbook tests share. A
 * test puts a blank form in place with chosen cells, runs an export or import, and compares cells
 * and boxes afterwards. Cells are addressed by sheet, row and column, all counted from 1.
 */
#pragma once

#include "db/submissions.h"
#include "platform/files/files.h"
#include "platform/xls/workbook.h"
#include "support/installation.h"
#include "workbooks/blank_form.h"

namespace ezu::workbooks {

// The second and third parts are padded to two characters, as the records store them.
inline const Period firstHalfOf2014{"2014", "2 ", "6 "};
inline const Period firstHalfOf2018{"2018", "2 ", "6 "};
inline const Period wholeOf2018{"2018", "4 ", "12"};
inline const QString fixedTemplateFile = "f_14_oms/f_14med_MO_12014_9900XX.xls";

using CellValues = std::vector<std::pair<CellAddress, Decimal>>;

inline void setCells(const QString& path, const CellValues& cells) {
    Workbook book(path);
    for (const auto& [cell, value] : cells) book.set(cell, value);
    book.save();
}

/// A blank form with these cells filled, under the database folder. Gives its path.
inline QString putWorkbook(const Session& session, const QString& relative, const CellValues& cells = {}) {
    const QString path = session.dataPath(relative);
    // Whatever stood at the path is replaced, so a test may put the same workbook again for each
    // case.
    writeFile(path, blankForm(fundSignature));
    setCells(path, cells);
    return path;
}

inline void expectCells(const QString& path, const CellValues& cells) {
    // Opened anew from the disk, so only what was really saved is seen.
    const Workbook book(path);
    for (const auto& [cell, value] : cells) {
        EXPECT_EQ(book.number(cell), value) << "sheet " << cell.sheet << " (" << cell.row << ',' << cell.column << ')';
    }
}

inline Box briefBox(const QString& text, int timeout = 2000) {
    return {text, Icon::Question, "ВНИМАНИЕ !!!!!!", timeout};
}

inline Box stageEnd(const QString& word, int timeout = 2000) {
    return briefBox("ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ С EXEL ПО " + word, timeout);
}

// The code is shown as given, so the caller adds the padding where the program does: "57    " but,
// after the signed export, "p3".
inline Box finalBox(const QString& name, const QString& code) {
    return {"ОКОНЧАНИЕ ПЕРЕВОДА ИНФОРМАЦИИ С EXEL ПО ЛПУ: " + name + " Код ЛПУ: " + code, Icon::Question,
            "ВНИМАНИЕ !!!!!!(нажм.кл.)"};
}

}  // namespace ezu::workbooks
