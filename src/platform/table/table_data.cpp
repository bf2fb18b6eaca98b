/*
 * Keeps a table's rows as file bytes with a parallel list of ids, and records what is needed to
 * return to the last commit. Single changed records are saved one by one; before rows move or
 * columns change, all rows are copied once. Tracking starts with `markCommitted`, after which
 * `change` describes what to write and `undo` takes it back.
 */
#include "platform/table/table_data.h"

#include <algorithm>
#include <cstring>

namespace ezu {

TableData::TableData(DbfFile file, const QString& path) : rows_{std::move(file)}, path_(path) {
    numberRecords();
}

// Ids ascend, since new ones only grow and removal keeps their sequence; the binary search depends
// on it. With ids 5, 6, 9, id 6 is found at once by its distance 1 from the first, while 9 has
// distance 4 and needs the search.
int TableData::positionOf(RecordId id, size_t guess) const {
    const auto& ids = rows_.ids;
    if (guess < ids.size() && ids[guess] == id) return static_cast<int>(guess);
    if (ids.empty() || id < ids.front()) return -1;
    const size_t withoutGaps = id - ids.front();
    if (withoutGaps < ids.size() && ids[withoutGaps] == id) return static_cast<int>(withoutGaps);
    const auto found = std::ranges::lower_bound(ids, id);
    return found != ids.end() && *found == id ? static_cast<int>(found - ids.begin()) : -1;
}

Record TableData::handle(RecordId id, int position) {
    Record record;
    record.table_ = shared_from_this();
    record.id_ = id;
    record.lastPosition_ = position;
    return record;
}

// Orders keep pointers to these indexes, so a known one is reused and none is erased.
Index& TableData::index(const FieldList& fields) {
    const auto known = std::ranges::find(indexes_, fields, &Index::fields);
    return known != indexes_.end() ? *known : indexes_.emplace_back(*this, fields);
}

void TableData::store(int position, int offset, QByteArrayView bytes) {
    const char* record = bytesAt(position);
    // Equal bytes are no change: the revision stays and nothing is saved for an undo.
    if (std::memcmp(record + offset, bytes.data(), bytes.size()) == 0) return;
    // Only the first original since the commit is kept, as `try_emplace` ignores later ones.
    // Records past `count` are new, and `undo` simply cuts them off.
    if (committed_ && !committed_->setAside && position < committed_->count) {
        committed_->overwritten.try_emplace(position, record, format().recordSize());
    }
    // Indexes must let go of the record while its old bytes are still in place.
    for (Index& index : indexes_) {
        if (index.isAffected(record, offset, bytes)) index.withdraw(position);
    }
    std::ranges::copy(bytes, rows_.file.recordToChange(position) + offset);
    ++revision_;
}

Record TableData::append(const QByteArray& record) {
    rows_.file.append(record);
    rows_.ids.push_back(++lastId_);
    ++revision_;
    return handle(lastId_, size() - 1);
}

// Closes the gaps in one pass, moving each stretch between removed records down. Of five records,
// removing 1 and 3 moves 2 to place 1 and 4 to place 2, and three remain. A position given twice
// would make a stretch of length -1.
void TableData::remove(const std::vector<int>& positions) {
    if (positions.empty()) return;
    setRowsAside();
    for (Index& index : indexes_) {
        for (const int position : positions) index.withdraw(position);
    }
    int kept = positions.front();
    for (size_t i = 0; i < positions.size(); ++i) {
        const int first = positions[i] + 1;
        const int end = i + 1 < positions.size() ? positions[i + 1] : size();
        char* gap = rows_.file.recordToChange(kept);
        std::memmove(gap, bytesAt(first), (end - first) * format().recordSize());
        std::copy(rows_.ids.begin() + first, rows_.ids.begin() + end, rows_.ids.begin() + kept);
        kept += end - first;
    }
    rows_.file.truncate(kept);
    rows_.ids.resize(kept);
    ++revision_;
}

void TableData::addColumns(const Schema& wanted) {
    if (std::ranges::all_of(wanted.fields(), [&](const Field& field) { return format().find(field.name); })) return;
    // Built before anything is touched, so that a failure here leaves the table as it was.
    DbfFile wider = rows_.file.withColumns(wanted);
    setRowsAside();
    rows_.file = std::move(wider);
    changedWholesale();
}

void TableData::replace(DbfFile file) {
    setRowsAside();
    rows_.file = std::move(file);
    numberRecords();
    changedWholesale();
}

void TableData::markCommitted(std::optional<qint64> fileSize) {
    committed_ = Committed{fileSize, size()};
}

// A record changed and then changed back still counts, because its original stays in
// `overwritten`.
bool TableData::isChanged() const {
    return committed_ && (committed_->setAside || !committed_->overwritten.empty() || size() > committed_->count);
}

// Needs a table that was marked committed. Patches suffice while the old records keep their
// places; otherwise the whole content is written.
FileChange TableData::change() const {
    if (committed_->setAside || !hasFile()) return {path_, rows_.file.content()};
    std::vector<int> changed;
    for (const auto& [position, original] : committed_->overwritten) changed.push_back(position);
    return {path_, std::nullopt, rows_.file.patches(changed, committed_->count), *committed_->fileSize};
}

void TableData::undo() {
    if (!isChanged()) return;
    // The copy may already hold changes made before it was taken, so it too is cut to `count` and
    // gets its originals back.
    if (committed_->setAside) rows_ = std::move(*committed_->setAside);
    rows_.file.truncate(committed_->count);
    rows_.ids.resize(committed_->count);
    for (const auto& [position, original] : committed_->overwritten) {
        std::ranges::copy(original, rows_.file.recordToChange(position));
    }
    markCommitted(committed_->fileSize);
    changedWholesale();
}

void TableData::setRowsAside() {
    // A later copy would contain more uncommitted changes, so the first one stays.
    if (committed_ && !committed_->setAside) committed_->setAside = rows_;
}

void TableData::numberRecords() {
    rows_.ids.resize(rows_.file.count());
    for (RecordId& id : rows_.ids) id = ++lastId_;
}

void TableData::changedWholesale() {
    // Emptied but not erased, because Orders still point to them.
    for (Index& index : indexes_) index.reset();
    ++revision_;
}

}  // namespace ezu
