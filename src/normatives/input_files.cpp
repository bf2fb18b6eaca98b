/*
 * Finds the input files through the paths in the first record of prom_f14, reads them into tables
 * and groups their records by code. It also prepares the result files.
 */
#include "normatives/input_files.h"

#include "platform/files/files.h"

namespace ezu::normatives {

std::optional<InputPaths> admitInputPaths(Session& session, Icon refusalIcon, AccountingFile accounting) {
    const Record stored = session.db.prom_f14.first();
    bool admitted = true;
    const auto admit = [&](FieldName field, const char* stem, bool mustExist = true) {
        const QString path = session.root.path(stored.trimmed(field));
        // The stem is sought in the stored text, before the root is applied, so a folder name in
        // the root cannot satisfy it. The flag is never set back to true, so one bad path refuses
        // all four.
        if (!stored.text(field).contains(stem) || (mustExist && !fileExists(path))) admitted = false;
        return path;
    };
    // All four calls have run by the time the flag is read below.
    const InputPaths paths{admit("per_2", "ST"), admit("per_3", "NR"), admit("per_5", "REETERR"),
                           admit("per_8", "PER_LPU4", accounting == AccountingFile::MustExist)};
    if (admitted) return paths;

    session.ui.show({"НЕПРАВИЛЬНО УКАЗАН ПУТЬ ФАЙЛА ДЛЯ ВВОДА ДАННЫХ-ST-NR-IN-REETERR(ВОЗМОЖНО ФАЙЛОВ НЕТ)",
                     refusalIcon, "ОШИБКА-ВВОДА ФАЙЛА"});
    return std::nullopt;
}

void requireInputFiles(const Session& session) {
    for (const FieldName field : {"per_2", "per_3", "per_5", "per_8"}) {
        const QString stored = session.db.prom_f14.first().trimmed(field);
        if (stored.isEmpty()) return;
        requireFile(session.root.path(stored));
    }
}

Table readInput(Session& session, const QString& path, const FieldList& fields) {
    Table table = session.readTable(path);
    table.require(fields);
    return table;
}

std::map<QString, Records> groupByCode(const Records& records, FieldName codeField) {
    std::map<QString, Records> groups;
    // A new code starts an empty group. Records with a blank code are kept together under the
    // empty string.
    for (const Record& record : records) groups[codeIn(record, codeField)].push_back(record);
    return groups;
}

std::map<QString, Record> firstByCode(const Table& table, FieldName codeField) {
    std::map<QString, Record> first;
    // try_emplace leaves an existing entry alone, so later records of the same code are ignored.
    for (const Record& record : table.records()) first.try_emplace(codeIn(record, codeField), record);
    return first;
}

Table openEmptied(Storage& storage, const QString& path, const Schema& schema) {
    // The schema is used only for a new file; an existing one keeps its own columns and loses just
    // its rows.
    if (!fileExists(path)) return storage.create(path, schema);
    Table table = storage.open(path);
    table.clear();
    return table;
}

}  // namespace ezu::normatives
