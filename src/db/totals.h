#pragma once

#include "platform/table/storage.h"

namespace ezu {

/// Replaces `result` by a table of the source's columns with one record: the first of `records`, its numbers summed
/// over them all. Without records the table is empty and the total absent.
Record replaceByTotal(Storage& storage, Table& result, const Table& source, const Records& records);

/// Picks the regional row of a table whose organisations are named in `codeField`.
RecordFilter isRegional(FieldName codeField);
/// The regional row is itself a total, and would double any other.
Records withoutRegionalRow(const Table& table, FieldName codeField);

/// The rows of `f14_med_2015n` or `f14_mtr_00011n` in the order of their codes, without the regional one.
Records organisationsRows(const Table& table);

}  // namespace ezu
