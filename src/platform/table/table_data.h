#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/table/dbf_file.h"
#include "platform/table/index.h"

namespace ezu {

/// What the Tables, Orders and Records of one table share. Every change passes through here, which keeps the indexes
/// current and, for a table of a Storage, remembers the way back to the last commit.
class TableData : public std::enable_shared_from_this<TableData> {
public:
    explicit TableData(DbfFile file, const QString& path = {});

    const DbfFile& file() const { return rows_.file; }
    const RecordFormat& format() const { return rows_.file.format(); }
    const QString& path() const { return path_; }
    std::uint64_t revision() const { return revision_; }

    const std::vector<RecordId>& ids() const { return rows_.ids; }
    int size() const { return static_cast<int>(rows_.ids.size()); }
    const char* bytesAt(int position) const { return rows_.file.record(position); }
    /// -1 when there is no such record. `guess` is tried first.
    int positionOf(RecordId id, size_t guess = 0) const;
    Record handle(RecordId id, int position = 0);
    Index& index(const FieldList& fields);

    void store(int position, int offset, QByteArrayView bytes);
    Record append(const QByteArray& record);
    /// `positions` ascend.
    void remove(const std::vector<int>& positions);
    void addColumns(const Schema& wanted);
    /// All records become absent, and those of `file` take their place.
    void replace(DbfFile file);

    /// From here on changes can be undone and written. The file has `fileSize` bytes; nothing if it is still to be
    /// made.
    void markCommitted(std::optional<qint64> fileSize);
    bool hasFile() const { return committed_ && committed_->fileSize; }
    bool isChanged() const;
    FileChange change() const;
    void undo();

private:
    struct Rows {
        DbfFile file;
        std::vector<RecordId> ids;
    };

    /// The last commit, as the first `count` rows with `overwritten` put back into them. Those rows are the present
    /// ones until records move or columns change; then they are set aside.
    struct Committed {
        std::optional<qint64> fileSize;
        int count = 0;
        std::map<int, QByteArray> overwritten;
        std::optional<Rows> setAside;
    };

    void setRowsAside();
    void numberRecords();
    void changedWholesale();

    Rows rows_;
    QString path_;
    RecordId lastId_ = 0;
    std::uint64_t revision_ = 0;
    /// A list, because Orders point into it.
    std::list<Index> indexes_;
    /// Nothing for a temporary table.
    std::optional<Committed> committed_;
};

}  // namespace ezu
