#pragma once

#include "app/session.h"

// The lists hand an organisation's row to a form through a table of one record, and the form hands it back.
namespace ezu::structure {

/// Makes the period and code of a list's row the working ones, and leaves in `buffer` the code, name, date and
/// `figures` of the first row of `table` with that code. Without such a row it says so, and the buffer stays empty.
Record takeIntoBuffer(Session& session, const Record& listRow, const Table& table, Table& buffer,
                      const FieldList& figures);

/// Writes `date` and the buffer's `figures` into the row of the buffer's code, and tells the user the outcome.
void writeBack(Dialogs& ui, const Record& buffer, const Table& table, const FieldList& figures, QDate date);

/// Nothing was written, for want of the organisation's row.
Box rowIsMissing(int timeout = 0);

}  // namespace ezu::structure
