#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/table/column.h"
#include "platform/table/sorted_entries.h"
#include "platform/table/table.h"

namespace ezu {

/// Names a record for as long as it exists. Ids grow in record order and are never given twice; 0 is no record.
using RecordId = std::uint32_t;

/// What stands behind an Order: for each record an entry of its key fields, written so that bytes sort as the values
/// do, and its id. Appended and changed records are entered at the next look-up, so filling a record field by field
/// costs one entry.
class Index {
public:
    enum class Match { Exact, Prefix, Nearest };

    Index(const TableData& table, const FieldList& fields);

    const FieldList& fields() const { return fields_; }
    RecordId find(const Key& key, Match match);
    std::vector<RecordId> findAll(const Key& key);

    /// Whether `bytes`, written at `offset` into the record, would change its key.
    bool isAffected(const char* record, int offset, QByteArrayView bytes) const;
    /// To be called before the record's key changes or the record is removed.
    void withdraw(int position);
    /// To be called when the records or columns have changed wholesale.
    void reset();

private:
    /// What an entry that matches a key begins with. If none can, the place where the key would stand.
    struct Sought {
        std::string start;
        bool possible = true;
    };

    Sought sought(const Key& key, Match match) const;
    void appendEntry(std::string& entries, int position) const;
    std::string entryOf(int position) const;
    void catchUp();
    void build();

    const TableData& table_;
    FieldList fields_;
    std::vector<StoredColumn> columns_;
    SortedEntries entries_;
    /// The records up to this one have their entries, except for the withdrawn ones.
    RecordId lastEntered_ = 0;
    std::set<RecordId> withdrawn_;
};

}  // namespace ezu
