/*
 * Moves one organisation's row of `f14_f_lpu` through the one-record buffer `f14_f_lpu_s`, and
 * previews the whole table. A fetch has to come first: it fills the buffer that the form edits,
 * that the total is computed in and that the store reads. The line list, the cell names and the
 * list of summands also serve the form, so the sheet on screen and the sum follow one numbering.
 */
#include "structure/accounting_section.h"

#include "db/grid_cells.h"
#include "db/rows.h"
#include "structure/directory_prints.h"
#include "structure/row_buffer.h"

namespace ezu::structure {
namespace {

/// The crossed-out cells too: they travel to the buffer and back unchanged.
FieldList allCells() {
    // The line range has to cover the numbers in `accountingLines()`: a line added there but not
    // here would be shown and edited, yet neither fetched nor stored.
    return numberedCells("s", {1, 14}, {entityColumn, subdivisionColumn});
}

}  // namespace

// clang-format off
const std::vector<AccountingLine>& accountingLines() {
    static const std::vector<AccountingLine> lines{
        {1,  {3},    " ВСЕГО: (стр.02+стр.03+стр.04+стр.05+стр.07+стр.09)"},
        {2,  {3, 4}, " Больничные учреждения и другие медицинские организации или их соответствующие структурные "
                     "подразделения, оказывающие стационарную медицинскую помощь"},
        {3,  {3},    " Больничные учреждения и другие медицинские организации, оказывающие по программе ОМС только "
                     "амбулаторную медицинскую помощь"},
        {4,  {3, 4}, " Амбулаторно-поликлинические учреждения и другие медицинские организации или их соответствующие "
                     "структурные подразделения (за исключением стоматологических), оказывающие амбулаторную помощь"},
        {5,  {3},    " Стоматологические поликлиники"},
        {6,  {4},    " Обособленные структурные подразделения, входящие в состав медицинских организаций без "
                     "образования юридического лица, имеющие стоматологические кабинеты, оказывающие "
                     "стоматологическую помощь по программе ОМС"},
        {7,  {3},    " Санатории"},
        {8,  {3},    " из них : детские, а также для детей с родителями"},
        {9,  {3, 4}, "Иные учреждения здравоохранения, всего"},
        {10, {3, 4}, " из них : станции скорой медицинской помощи"},
        {11, {3},    " Из строки 01 -- медицинские организации, имеющие стоматологические кабинеты"},
        {12, {3},    " Из строки 01 -- медицинские организации, имеющие дневные стационары всех типов"},
        {13, {3},    " Из строки 01 -- медицинские организации частной формы собственности"},
        {14, {3},    " Из строки 01 -- индивидуальные предприниматели, осуществляющие медицинскую деятельность в "
                     "сфере ОМС"},
    };
    return lines;
}
// clang-format on

FieldName accountingCell(int line, int column) {
    return numberedCell("s", line, column);
}

const FieldList& accountingSummands() {
    static const FieldList cells{"s_02_3", "s_03_3", "s_04_3", "s_05_3", "s_07_3", "s_09_3"};
    return cells;
}

void fetchAccountingRow(Session& session, const Record& listRow) {
    Database& db = session.db;
    // On failure the buffer has already been emptied and `session.lpucod` already holds the list
    // row's code, so the placeholder below becomes the sole record and carries that code.
    if (takeIntoBuffer(session, listRow, db.f14_f_lpu, db.f14_f_lpu_s, allCells())) return;
    addRow(db.f14_f_lpu_s, {{"lpu_name", QString("  НЕТ ЛПУ В БД")}, {"lpu_cod", session.lpucod}});
}

void totalAccountingBuffer(const Database& db) {
    // An empty buffer is left alone. Summands of 2, 5, 1, 0, 0 and 1 put 9 into `s_01_3`.
    if (const Record buffer = db.f14_f_lpu_s.first()) buffer.set(accountingTotal, buffer.sum(accountingSummands()));
}

void storeAccountingRow(Session& session) {
    writeBack(session.ui, session.db.f14_f_lpu_s.first(), session.db.f14_f_lpu, allCells(), session.clock.today());
}

void previewAccountingSection(Session& session) {
    // Renumbers `nom_por` throughout the directory `f14_lpu`, though the rows handed to the
    // preview are those of `f14_f_lpu`.
    numberDirectory(session.db);
    const Records rows = session.db.f14_f_lpu.by({"lpu_cod"}).records();
    session.reports.preview({"struktr_lpu_bux", {{"f14_f_lpu", rows}}, {{"period_heading", QString()}}});
}

}  // namespace ezu::structure
