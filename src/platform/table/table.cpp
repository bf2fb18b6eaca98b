/*
 * Tables and Orders are light handles on one shared TableData, to which they pass each change, and
 * which keeps the indexes and the revision up to date. Searches and scans yield record ids or
 * positions, which become Record handles tied to an id and not to a place. A handle or Order
 * without data behind it stops with a Failure at its first use.
 */
#include "platform/table/table.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/table/table_data.h"
#include "platform/text/failure.h"

namespace ezu {
namespace {

[[noreturn]] void notOpen() {
    throw Failure("Нужная таблица не открыта. Запустите программу заново.");
}

}  // namespace

// An Order that did not come from `Table::by` has no index and ends here.
Index& Order::index() const {
    if (!index_) notOpen();
    return *index_;
}

Record Order::find(const Key& key) const {
    const RecordId id = index().find(key, Index::Match::Exact);
    return table_->handle(id);
}

// The ids are collected before any handle is made, and each handle then follows its own record,
// even when others before it are removed.
Records Order::findAll(const Key& key) const {
    const std::vector<RecordId> ids = index().findAll(key);
    Records found;
    found.reserve(ids.size());
    for (const RecordId id : ids) found.push_back(table_->handle(id));
    return found;
}

Record Order::findByPrefix(const Key& key) const {
    const RecordId id = index().find(key, Index::Match::Prefix);
    return table_->handle(id);
}

Record Order::findNearest(const Key& key) const {
    const RecordId id = index().find(key, Index::Match::Nearest);
    return table_->handle(id);
}

// An empty key has no field to compare, so it matches every record, in the sequence of this order.
Records Order::records() const {
    return findAll({});
}

Record Order::first() const {
    return find({});
}

Table::Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

Table::Table(std::shared_ptr<TableData> data) : data_(std::move(data)) {}

// Nothing calls `markCommitted` here, so changes to this table are not tracked for an undo.
Table::Table(const Schema& schema, const QString& name) : data_(std::make_shared<TableData>(DbfFile(name, schema))) {}

Table Table::read(const QString& path, const std::function<CodePage()>& unmarked) {
    return parse(readFile(path), path, unmarked);
}

Table Table::parse(QByteArray content, const QString& path, const std::function<CodePage()>& unmarked) {
    return Table(std::make_shared<TableData>(DbfFile(path, std::move(content), unmarked), path));
}

TableData& Table::data() const {
    if (!data_) notOpen();
    return *data_;
}

bool Table::isOpen() const {
    return data_ != nullptr;
}

QString Table::name() const {
    return data().format().tableName();
}

QString Table::path() const {
    return data().path();
}

const Schema& Table::schema() const {
    return data().format().schema();
}

// Called only for the Failure that `column` throws; its result is not needed.
void Table::require(const FieldList& fields) const {
    for (const FieldName field : fields) data().format().column(field);
}

std::uint64_t Table::revision() const {
    return data().revision();
}

int Table::size() const {
    return data().size();
}

// Ids start at 1, so 0 belongs to no record and makes the handle absent. This covers `last` on an
// empty table, which asks for position -1.
Record Table::at(int position) const {
    return data().handle(position >= 0 && position < size() ? data().ids()[position] : 0, position);
}

Records Table::records() const {
    Records all;
    all.reserve(size());
    for (int position = 0; position < size(); ++position) all.push_back(at(position));
    return all;
}

Records Table::where(const RecordFilter& keep) const {
    Records kept;
    for (int position = 0; position < size(); ++position) {
        if (Record record = at(position); keep(record)) kept.push_back(std::move(record));
    }
    return kept;
}

Record Table::firstWhere(const RecordFilter& matches) const {
    int position = 0;
    while (position < size() && !matches(at(position))) ++position;
    // Without a match the position has reached `size()`, and the result is an absent record.
    return at(position);
}

// The Order shares ownership of the data, which keeps its plain pointer to the index valid even
// after this Table is gone.
Order Table::by(const FieldList& fields) const {
    Order order;
    order.index_ = &data().index(fields);
    order.table_ = data_;
    return order;
}

Record Table::append() {
    return data().append(data().format().blank());
}

Record Table::append(const Record& source) {
    const Record record = append();
    try {
        record.copyFrom(source);
    } catch (const Failure&) {
        // A value that cannot be copied must not leave a half-filled record at the end. The
        // revision has grown all the same.
        data().remove({record.position()});
        throw;
    }
    return record;
}

void Table::clear() {
    if (!isEmpty()) data().replace(data().file().emptied());
}

// The positions are gathered before anything is removed, and `where` yields them ascending, as
// `remove` requires.
void Table::removeWhere(const RecordFilter& matches) {
    std::vector<int> positions;
    for (const Record& record : where(matches)) positions.push_back(record.position());
    data().remove(positions);
}

void Table::pack() {
    removeWhere(&Record::isDeleted);
}

void Table::addColumns(const Schema& wanted) {
    data().addColumns(wanted);
}

void Table::write(const QString& path, CodePage page) const {
    writeFile(path, fileContent(page));
}

QByteArray Table::fileContent(CodePage page) const {
    return data().file().exported(page).content();
}

void appendTotals(Table& target, const Records& sorted, const FieldList& key, const FieldList& summed) {
    // Runs are found by comparing neighbours, so `sorted` must hold equal keys side by side: keys
    // A, A, B give two records, but A, B, A give three.
    for (auto run = sorted.begin(); run != sorted.end();) {
        const auto end = std::find_if(run + 1, sorted.end(), [&](const Record& record) {
            return std::ranges::any_of(key, [&](FieldName field) { return record.value(field) != run->value(field); });
        });
        // Summed before they are stored: only the total has to fit the field, and it is rounded once.
        std::vector<Decimal> sums(summed.size());
        // For example, 0.004 and 0.004 sum to 0.008, which a field of two decimals stores as 0.01;
        // rounded one by one they would give 0.00.
        for (auto record = run; record != end; ++record) {
            for (size_t i = 0; i < summed.size(); ++i) sums[i] += record->number(summed[i]);
        }
        const Record total = target.append(*run);
        for (size_t i = 0; i < summed.size(); ++i) total.set(summed[i], sums[i]);
        run = end;
    }
}

}  // namespace ezu
