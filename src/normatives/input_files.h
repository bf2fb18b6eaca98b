#pragma once

#include <QString>
#include <map>
#include <optional>

#include "app/session.h"

// The files of planned volumes, statistics and payments that other programs write.
namespace ezu::normatives {

/// The real paths of the four files that the settings record names.
struct InputPaths {
    QString st;
    QString nr;
    QString reeterr;
    QString perLpu4;
};

/// The statements never read PER_LPU4, and are content with its name.
enum class AccountingFile { MustExist, NameSuffices };

/// Each stored path must contain its file's stem in capitals, and name a file. Otherwise the user is told, under
/// `refusalIcon`, and nothing is returned.
std::optional<InputPaths> admitInputPaths(Session& session, Icon refusalIcon, AccountingFile accounting);

/// The refusal of the paths does not say which is wrong: this is a Failure that names the first missing file. It stops
/// at a path that was never typed, since there is nothing to name.
void requireInputFiles(const Session& session);

/// A temporary copy of the whole file; one that lacks any of `fields` is a Failure.
Table readInput(Session& session, const QString& path, const FieldList& fields = {});

/// A text of another program's file, which may stand anywhere in a wider field.
inline QString codeIn(const Record& record, FieldName field) {
    return record.text(field).trimmed();
}

/// The records of each code, in the order given.
std::map<QString, Records> groupByCode(const Records& records, FieldName codeField);

/// The first record of each code; a code that the table lacks gives an absent record.
std::map<QString, Record> firstByCode(const Table& table, FieldName codeField);

/// Opens a result file and empties it; creates it when it is absent.
Table openEmptied(Storage& storage, const QString& path, const Schema& schema);

}  // namespace ezu::normatives
