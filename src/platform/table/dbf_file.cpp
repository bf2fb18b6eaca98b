/*
 * Turns the bytes of a DBF table into an image in memory, and the image back into bytes or
 * patches. Reading checks the header first, then builds format_ from the descriptors and cuts the
 * image after the last counted record. Building adds columns to format_ and to the header before
 * any record is appended. The length of bytes_ gives the number of records, so the count inside
 * the header in memory may be out of date until stamp() supplies the current one for content() and
 * patches().
 */
#include "platform/table/dbf_file.h"

#include <QDate>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/files/file_failures.h"

namespace ezu {
namespace {

/// The start of the header. One Descriptor for each column follows it, then `descriptorsEnd`.
struct Head {
    quint8 version;
    std::array<quint8, 3> changed;
    quint32_le count;
    quint16_le headerSize;
    quint16_le recordSize;
    std::array<char, 17> reserved;
    quint8 codePageMark;
    std::array<char, 2> padding;
};

struct Descriptor {
    std::array<char, 11> name;
    char letter;
    quint32_le offset;
    quint8 size;
    quint8 decimals;
    std::array<char, 14> reserved;
};
// blockAt() and bytesOf() copy these structs as raw memory, so one byte of padding would shift the
// fields after it. Descriptor adds up to 11 + 1 + 4 + 1 + 1 + 14 = 32.
static_assert(sizeof(Head) == 32 && sizeof(Descriptor) == 32);

constexpr char descriptorsEnd = 0x0D;
constexpr char fileEnd = 0x1A;
constexpr quint8 plainVersion = 0x03;
constexpr std::array<quint8, 7> knownVersions{plainVersion, 0x30, 0x31, 0x32, 0x83, 0x8B, 0xF5};
constexpr quint8 mark1251 = 0xC9;
constexpr quint8 mark866 = 0x65;
/// The hidden column in which the versions 0x30 to 0x32 note their null values.
constexpr char nullFlagsLetter = '0';

// Copies instead of casting the pointer, because a block may start at an address that does not
// suit its type. The bounds are not checked here: callers first make sure that the block lies
// within `bytes`.
template <typename Block>
Block blockAt(const QByteArray& bytes, qsizetype offset = 0) {
    Block block;
    std::memcpy(&block, bytes.constData() + offset, sizeof block);
    return block;
}

template <typename Block>
QByteArray bytesOf(const Block& block) {
    return {reinterpret_cast<const char*>(&block), sizeof block};
}

quint8 markOf(CodePage page) {
    return page == CodePage::Dos866 ? mark866 : mark1251;
}

std::optional<CodePage> markedPage(quint8 mark) {
    constexpr quint8 russianDos = 0x26;
    constexpr quint8 westernWindows = 0x03;
    constexpr quint8 localWindows = 0x57;
    if (mark == mark866 || mark == russianDos) return CodePage::Dos866;
    if (mark == mark1251 || mark == westernWindows || mark == localWindows) return CodePage::Windows1251;
    return std::nullopt;
}

Failure damaged(const QString& path) {
    return fileFailure(path, "поврежден или не является таблицей DBF. Восстановите его из копии или получите заново.");
}

/// A whole table that we cannot take; `cause` is a sentence that says why.
Failure unreadable(const QString& path, const QString& cause) {
    return fileFailure(path, "не читается как таблица DBF. " + cause +
                                 " Исправьте или пересохраните его в программе, которая его создала, либо получите "
                                 "заново.");
}

// The product is taken in 64 bits, since a 32-bit count times a 16-bit size can exceed 32 bits.
// Content longer than the header announces passes, because an end mark may follow the records.
bool isWhole(const QByteArray& content) {
    if (content.size() < qsizetype{sizeof(Head)}) return false;
    const auto head = blockAt<Head>(content);
    return head.headerSize > sizeof(Head) && head.headerSize + qint64{head.count} * head.recordSize <= content.size();
}

// Runs while format_ is initialised, before `content` is moved into bytes_, because format_ is
// declared first. `unmarked` is asked just when the header's mark is not a known one; if it is
// empty, the page is Windows1251.
CodePage pageOf(const QString& path, const QByteArray& content, const std::function<CodePage()>& unmarked) {
    if (!isWhole(content)) throw damaged(path);
    const auto head = blockAt<Head>(content);
    if (std::ranges::count(knownVersions, head.version) == 0) {
        const QString version = QString::number(head.version, 16).toUpper().rightJustified(2, '0');
        throw unreadable(path, "Версия таблицы 0x" + version + " не поддерживается.");
    }
    if (const auto page = markedPage(head.codePageMark)) return *page;
    return unmarked ? unmarked() : CodePage::Windows1251;
}

Field fieldOf(const Descriptor& descriptor) {
    // The name may fill all 11 bytes without a closing zero, so the search for its end is bounded.
    const FieldName name(QByteArray(descriptor.name.data(), qstrnlen(descriptor.name.data(), descriptor.name.size()))
                             .trimmed()
                             .toStdString());
    const int size = descriptor.size;
    // These types count just at their usual size: a Day of 8 bytes is a Date, one of 10 becomes
    // Other. Characters and digits may have any size.
    const auto is = [&](char letter, int usualSize) { return descriptor.letter == letter && size == usualSize; };
    const bool digits = descriptor.letter == StoredColumn::Digits || descriptor.letter == StoredColumn::Float;
    const int decimals = std::min<int>(descriptor.decimals, 18);
    if (descriptor.letter == StoredColumn::Characters) return {name, FieldType::Text, size};
    if (digits) return {name, FieldType::Number, size, decimals};
    if (is(StoredColumn::Day, 8)) return {name, FieldType::Date, size};
    if (is(StoredColumn::Truth, 1)) return {name, FieldType::Logical, size};
    // A binary number gets the width that its digits would need in a table of ours.
    if (is(StoredColumn::Integer, 4)) return {name, FieldType::Number, 11};
    if (is(StoredColumn::Currency, 8)) return {name, FieldType::Number, 20, 4};
    if (is(StoredColumn::Double, 8)) return {name, FieldType::Number, 20, std::clamp(decimals, 4, 8)};
    return {name, FieldType::Other, size};
}

Descriptor descriptorOf(const StoredColumn& column) {
    Descriptor descriptor{};
    std::ranges::copy(QByteArray(column.name.view().data()).toUpper(), descriptor.name.begin());
    descriptor.letter = column.letter;
    descriptor.offset = column.offset;
    descriptor.size = column.size;
    descriptor.decimals = column.decimals;
    return descriptor;
}

}  // namespace

DbfFile::DbfFile(const QString& name, const Schema& schema, CodePage page)
    : format_(name, page),
      bytes_(bytesOf(Head{.version = plainVersion, .codePageMark = markOf(page)}) + descriptorsEnd) {
    addColumns(schema);
}

DbfFile::DbfFile(const QString& path, QByteArray content, const std::function<CodePage()>& unmarked)
    : format_(QFileInfo(path).fileName(), pageOf(path, content, unmarked)), bytes_(std::move(content)) {
    const auto head = blockAt<Head>(bytes_);
    headerSize_ = head.headerSize;
    try {
        readColumns();
    } catch (const Failure& failure) {
        throw unreadable(path, failure.text());
    }
    if (format_.columns().empty()) throw unreadable(path, "В таблице нет ни одного поля.");
    if (format_.recordSize() != head.recordSize) throw damaged(path);
    // Drops the end mark and whatever else follows the records. append() writes at the end of
    // bytes_, so a leftover byte would shift the records added later.
    truncate(static_cast<int>(head.count));
}

void DbfFile::readColumns() {
    const bool binaryLevel = blockAt<Head>(bytes_).version >> 4 == 0x3;
    constexpr qsizetype step = sizeof(Descriptor);
    for (qsizetype at = sizeof(Head); at + step <= headerSize_ && bytes_.at(at) != descriptorsEnd; at += step) {
        const auto descriptor = blockAt<Descriptor>(bytes_, at);
        format_.add(fieldOf(descriptor), descriptor.letter, descriptor.size, binaryLevel ? '\0' : ' ');
    }
}

// The image must hold no records, because its whole length becomes the header size. Column i goes
// in at 32 + 32 * i, so the third starts at byte 96, ahead of the closing byte and whatever the
// header keeps behind it.
void DbfFile::addColumns(const Schema& wanted) {
    const size_t before = format_.columns().size();
    format_.add(wanted);
    for (size_t i = before; i < format_.columns().size(); ++i) {
        bytes_.insert(sizeof(Head) + i * sizeof(Descriptor), bytesOf(descriptorOf(format_.columns()[i])));
    }
    headerSize_ = bytes_.size();
    auto head = blockAt<Head>(bytes_);
    head.headerSize = headerSize_;
    head.recordSize = format_.recordSize();
    bytes_.replace(0, sizeof head, bytesOf(head));
}

// The image must hold no records yet, since each source record is written to its own position
// here.
void DbfFile::appendAll(const DbfFile& source) {
    bytes_.reserve(offsetOf(source.count()));
    for (int position = 0; position < source.count(); ++position) {
        append(format_.blank());
        // Taken after append(), which may move the bytes. The first byte is the deletion mark,
        // which is no column and is copied by itself.
        char* copy = recordToChange(position);
        *copy = *source.record(position);
        format_.copyShared(copy, source.format_, source.record(position));
    }
}

DbfFile DbfFile::emptied() const {
    DbfFile empty = *this;
    empty.bytes_ = bytes_.first(headerSize_);
    return empty;
}

DbfFile DbfFile::withColumns(const Schema& wanted) const {
    DbfFile wider = emptied();
    wider.addColumns(wanted);
    wider.appendAll(*this);
    return wider;
}

DbfFile DbfFile::exported(CodePage page) const {
    Schema understood;
    bool needsHeader = false;
    for (const StoredColumn& column : format_.columns()) {
        if (column.type != FieldType::Other) understood.add(column);
        // The null flags column does not force the old header; without another column of type
        // Other it is left out of the copy.
        needsHeader |= column.type == FieldType::Other && column.letter != nullFlagsLetter;
    }
    DbfFile copy(format_.tableName(), understood, page);
    if (needsHeader) {
        auto head = blockAt<Head>(bytes_);
        // The constructor checks the count against its content, which is just the header here, so
        // a count above 0 would make it throw.
        head.count = 0;
        head.codePageMark = markOf(page);
        copy = DbfFile(format_.tableName(), bytes_.first(headerSize_).replace(0, sizeof head, bytesOf(head)), {});
    }
    copy.appendAll(*this);
    return copy;
}

Patch DbfFile::stamp() const {
    const QDate today = QDate::currentDate();
    // Of this temporary header only 7 bytes are used, from `changed` at offset 1 up to
    // `headerSize` at 8. The year is counted from 1900, so 2000 becomes 100.
    Head head{.changed = {quint8(today.year() - 1900), quint8(today.month()), quint8(today.day())}};
    head.count = count();
    constexpr qsizetype start = offsetof(Head, changed);
    return {start, bytesOf(head).sliced(start, offsetof(Head, headerSize) - start)};
}

QByteArray DbfFile::content() const {
    const Patch current = stamp();
    QByteArray content;
    content.reserve(bytes_.size() + 1);
    content.append(QByteArrayView(bytes_)).append(fileEnd).replace(current.offset, current.bytes.size(), current.bytes);
    return content;
}

QByteArray DbfFile::slice(int first, int end) const {
    return bytes_.sliced(offsetOf(first), offsetOf(end) - offsetOf(first));
}

// Neighbouring records share a patch: with 2, 3, 4 and 7 changed there are two, one for records 2
// to 4 and one for 7.
std::vector<Patch> DbfFile::patches(const std::vector<int>& changed, int stored) const {
    std::vector<Patch> patches;
    for (size_t first = 0, last = 0; first < changed.size(); first = ++last) {
        while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1) ++last;
        patches.push_back({offsetOf(changed[first]), slice(changed[first], changed[last] + 1)});
    }
    // The new records start right behind the stored ones, where an end mark would stand, so a new
    // mark goes after them.
    if (count() > stored) patches.push_back({offsetOf(stored), slice(stored, count()) + fileEnd});
    patches.push_back(stamp());
    return patches;
}

}  // namespace ezu
