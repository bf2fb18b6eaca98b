/*
 * Copies an organisation's figures from a table into a one-record buffer and back, matching rows
 * by `lpu_cod` alone. Callers should pass the same `figures` both ways, or edits to the fields
 * left out are not written back.
 */
#include "structure/row_buffer.h"

namespace ezu::structure {
namespace {

const QString attention = "ВНИМАНИЕ !!!! ";

Record rowOfSameCode(const Table& table, const Record& record) {
    // A null record, such as the first of an empty buffer, gives a null row, which `writeBack`
    // reports as missing.
    return record ? table.by({"lpu_cod"}).find({record.text("lpu_cod")}) : Record();
}

}  // namespace

Record takeIntoBuffer(Session& session, const Record& listRow, const Table& table, Table& buffer,
                      const FieldList& figures) {
    // Set before the lookup, so the working period and code change even when no row is found.
    session.setReportingPeriod(Period::of(listRow));
    session.lpucod = listRow.text("lpu_cod");
    buffer.clear();
    const Record row = rowOfSameCode(table, listRow);
    if (!row) {
        session.ui.show({" НЕТ ЛПУ В БД ", Icon::Stop, "ВНИМАНИЕ !!! НЕТ ДАННЫХ(нажм.кл.)"});
        return {};
    }
    const Record copy = buffer.append();
    copy.copyFrom(row, FieldList{"lpu_cod", "lpu_name", "data_ras"} + figures);
    return copy;
}

void writeBack(Dialogs& ui, const Record& buffer, const Table& table, const FieldList& figures, QDate date) {
    constexpr int timeout = 500;
    const Record row = rowOfSameCode(table, buffer);
    if (!row) return ui.show(rowIsMissing(timeout));
    // Code and name are not copied back, so the buffer cannot rename an organisation.
    row.copyFrom(buffer, figures);
    row.set("data_ras", date);
    ui.show({"ОТКОРРЕКТИРОВАНО", Icon::Question, attention, timeout});
}

Box rowIsMissing(int timeout) {
    return {"НЕТ ДАННОГО ЛПУ в БД", Icon::Stop, attention, timeout};
}

}  // namespace ezu::structure
