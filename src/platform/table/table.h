#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/table/record.h"
#include "platform/text/code_page.h"

namespace ezu {

/// Values for the leading fields of an order. Each is compared with its own field, a text padded to the field's
/// width; a text that is longer than the field (trailing blanks aside) equals nothing.
using Key = std::vector<Value>;

class Index;

/// A table's records sorted by some of its fields: blank, digits, Latin, Cyrillic, with letter case counting;
/// equal keys in record order. Always current.
class Order {
public:
    /// The first record whose leading fields equal the key.
    Record find(const Key& key) const;
    Records findAll(const Key& key) const;
    /// Like `find`, but the last text of the key need only begin its field. An empty text begins everything.
    Record findByPrefix(const Key& key) const;
    /// Like `findByPrefix`, but without a match the record that follows the key; absent past the last.
    Record findNearest(const Key& key) const;
    Records records() const;
    Record first() const;

private:
    friend class Table;

    Index& index() const;

    std::shared_ptr<TableData> table_;
    Index* index_ = nullptr;
};

/// A DBF table, held in memory. One opened through Storage follows its commits; any other is temporary.
class Table {
public:
    /// Not open: any use is a Failure.
    Table();
    /// An empty temporary table. `name` is what error texts call it.
    explicit Table(const Schema& schema, const QString& name = {});
    /// A temporary copy of a file. `unmarked` gives the code page when the file has no mark (default 1251).
    static Table read(const QString& path, const std::function<CodePage()>& unmarked = {});
    /// The same for a file that is in memory already, such as a member of an archive.
    static Table parse(QByteArray content, const QString& path, const std::function<CodePage()>& unmarked = {});

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    bool isOpen() const;
    /// The file's name with its extension, and its real path (empty for a table that never had a file).
    QString name() const;
    QString path() const;
    const Schema& schema() const;
    /// A Failure that names the file and the first of these fields that it lacks.
    void require(const FieldList& fields) const;
    /// Grows with every change, undone ones included, so that a view can tell when to reload.
    std::uint64_t revision() const;

    int size() const;
    bool isEmpty() const { return size() == 0; }
    /// Absent when there is no such record.
    Record at(int position) const;
    Record first() const { return at(0); }
    Record last() const { return at(size() - 1); }
    /// In record order, those marked deleted included.
    Records records() const;
    Records where(const RecordFilter& keep) const;
    Record firstWhere(const RecordFilter& matches) const;
    /// `table.by({"n4", "otd_cod"}).find({code, "  3"})`. The index is built on first use and then kept.
    Order by(const FieldList& fields) const;

    /// A blank record at the end.
    Record append();
    /// A record at the end with every field that both tables have.
    Record append(const Record& source);
    void clear();
    void removeWhere(const RecordFilter& matches);
    /// Removes the records marked deleted.
    void pack();
    /// Adds those columns of `wanted` that the table lacks, blank.
    void addColumns(const Schema& wanted);

    /// Writes the records as they are now to a new file, at once and whatever becomes of the running commit.
    void write(const QString& path, CodePage page = CodePage::Windows1251) const;
    QByteArray fileContent(CodePage page = CodePage::Windows1251) const;

private:
    friend class Storage;

    explicit Table(std::shared_ptr<TableData> data);
    TableData& data() const;

    std::shared_ptr<TableData> data_;
};

/// Appends to `target` one record for each run of equal `key` fields in `sorted`: a copy of the run's first record
/// with the `summed` fields totalled.
void appendTotals(Table& target, const Records& sorted, const FieldList& key, const FieldList& summed);

}  // namespace ezu
