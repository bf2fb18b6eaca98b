/*
 * Turns the bytes of a workbook stream into records and back. Parsing cuts the globals out first,
 * then follows each sheet entry in them to its sheet; writing computes those offsets afresh.
 * Numbers are little-endian and pass through bounds-checked helpers, so a short or damaged file
 * ends in a Fault instead of a read past the data. Strings need a reader of their own, because
 * they may run on into Continue records.
 */
#include "platform/xls/biff.h"

#include <QtEndian>
#include <algorithm>
#include <bit>

namespace ezu::biff {
namespace {

// Two bytes of type, then two bytes with the size of the data, which does not count the header.
constexpr qsizetype headerSize = 4;

template <typename Number>
Number numberAt(const QByteArray& data, qsizetype offset) {
    // Testing for null apart shows the optimiser that Qt's one-byte stand-in for no data is never read.
    if (data.isNull() || offset < 0 || offset + qsizetype{sizeof(Number)} > data.size()) damaged();
    return qFromLittleEndian<Number>(data.constData() + offset);
}

template <typename Number>
void putNumber(QByteArray& data, qsizetype offset, Number value) {
    // Read just for its bounds check: a number can replace existing bytes but not lengthen the
    // record.
    numberAt<Number>(data, offset);
    qToLittleEndian(value, data.data() + offset);
}

template <typename Number>
void appendNumber(QByteArray& data, Number value) {
    value = qToLittleEndian(value);
    data.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Charts nest their own Begin and End inside a sheet.
Substream readSubstream(const QByteArray& bytes, qsizetype offset) {
    Substream records;
    int depth = 0;
    do {
        const auto type = static_cast<Type>(numberAt<quint16>(bytes, offset));
        const qsizetype size = numberAt<quint16>(bytes, offset + 2);
        offset += headerSize;
        // The first record has to be a Begin, otherwise depth would not rise above zero and the
        // loop would end after one stray record.
        if (offset + size > bytes.size() || (records.empty() && type != Type::Begin)) damaged();
        if (type == Type::Password) throw Fault("книга защищена паролем. Снимите защиту и сохраните ее заново.");
        records.push_back({type, bytes.mid(offset, size)});
        offset += size;
        // A sheet's Begin makes the depth 1, a chart's Begin 2 and its End 1 again; the sheet's
        // own End brings 0 and stops the loop. If that End is missing, the next header read fails
        // at the end of the bytes.
        depth += (type == Type::Begin) - (type == Type::End);
    } while (depth > 0);
    return records;
}

qsizetype sizeOf(const Substream& records) {
    qsizetype size = 0;
    for (const Record& record : records) size += headerSize + record.data.size();
    return size;
}

void append(QByteArray& bytes, const Substream& records) {
    for (const Record& record : records) {
        appendNumber(bytes, static_cast<quint16>(record.type));
        // The size field holds two bytes, so a record's data may take at most 65535.
        appendNumber(bytes, static_cast<quint16>(record.data.size()));
        bytes += record.data;
    }
}

/// Reads strings across a record and the Continue records that follow it.
class StringReader {
public:
    // Needs at least one record. An offset equal to the first record's size is allowed, since the
    // string may then start in the Continue record after it.
    StringReader(std::span<const Record> records, qsizetype offset) : records_(records), offset_(offset) {
        if (offset > records.front().data.size()) damaged();
    }

    bool atEnd() const { return left() == 0 && !isContinued(); }

    // The counts of formatting runs and phonetic bytes stand before the characters, their data
    // after them. Both must be skipped to reach the next string: 2 runs and 10 phonetic bytes make
    // 4 * 2 + 10 = 18.
    QString next() {
        constexpr int hasPhonetics = 0x04;
        constexpr int hasRuns = 0x08;
        const auto length = number(2);
        const auto flags = number(1);
        const qint64 runs = flags & hasRuns ? number(2) : 0;
        const qint64 phonetics = flags & hasPhonetics ? number(4) : 0;
        const QString text = characters(length, flags & 1);
        skip(4 * runs + phonetics);
        return text;
    }

private:
    qsizetype left() const { return records_.front().data.size() - offset_; }
    bool isContinued() const { return records_.size() > 1 && records_[1].type == Type::Continue; }

    void leaveSpentRecords() {
        // A loop, because a Continue record may itself be empty.
        while (left() == 0) {
            if (!isContinued()) damaged();
            records_ = records_.subspan(1);
            offset_ = 0;
        }
    }

    // Checks for a spent record before each byte, so a number may be split between two records.
    // The lowest byte comes first: 0x34, 0x12 gives 0x1234.
    qint64 number(int size) {
        qint64 value = 0;
        for (int i = 0; i < size; ++i) {
            leaveSpentRecords();
            value |= qint64{records_.front().byteAt(offset_++)} << (8 * i);
        }
        return value;
    }

    /// Each continuation says anew whether its characters take one byte or two.
    QString characters(qint64 length, bool wide) {
        QString text;
        while (text.size() < length) {
            // Must come before the character is read: the first byte of the continuation is this
            // flag, and taking it for text would shift all that follows.
            if (left() == 0) wide = number(1) & 1;
            text += QChar(static_cast<char16_t>(number(wide ? 2 : 1)));
        }
        return text;
    }

    // Unlike characters, the skipped data carries no flag byte at the start of a continuation.
    void skip(qint64 size) {
        while (size > 0) {
            leaveSpentRecords();
            const qint64 step = std::min<qint64>(size, left());
            offset_ += step;
            size -= step;
        }
    }

    std::span<const Record> records_;
    qsizetype offset_;
};

}  // namespace

void damaged() {
    throw Fault("он поврежден или не является книгой Excel 97-2003. Сохраните его заново в этом формате (*.xls).");
}

Record& Record::byte(int value) {
    data += static_cast<char>(value);
    return *this;
}

// Keeps the low 16 bits of each value, so -1 is stored as 0xFFFF.
Record& Record::words(std::initializer_list<int> values) {
    for (int value : values) appendNumber(data, static_cast<quint16>(value));
    return *this;
}

Record& Record::dword(std::uint32_t value) {
    appendNumber(data, value);
    return *this;
}

Record& Record::real(double value) {
    appendNumber(data, std::bit_cast<quint64>(value));
    return *this;
}

Record& Record::bytes(QByteArrayView value) {
    data.append(value);
    return *this;
}

Record& Record::characters(const QString& text) {
    constexpr int twoBytesEach = 1;
    byte(twoBytesEach);
    for (QChar character : text) words({character.unicode()});
    return *this;
}

int Record::byteAt(qsizetype offset) const {
    return numberAt<quint8>(data, offset);
}

int Record::wordAt(qsizetype offset) const {
    return numberAt<quint16>(data, offset);
}

std::uint32_t Record::dwordAt(qsizetype offset) const {
    return numberAt<quint32>(data, offset);
}

double Record::realAt(qsizetype offset) const {
    return std::bit_cast<double>(numberAt<quint64>(data, offset));
}

void Record::setWord(qsizetype offset, int value) {
    putNumber(data, offset, static_cast<quint16>(value));
}

void Record::setDword(qsizetype offset, std::uint32_t value) {
    putNumber(data, offset, value);
}

Stream Stream::parse(const QByteArray& bytes) {
    Stream stream{readSubstream(bytes, 0)};
    if (static_cast<Version>(stream.globals.front().wordAt(0)) != Version::Excel97) damaged();
    qsizetype used = 0;
    for (const Record& record : stream.globals) {
        if (record.type != Type::SheetEntry) continue;
        // A sheet entry starts with the offset of its sheet, counted from the start of the stream.
        // Sheets are kept in the order of their entries, on which bytes() relies.
        stream.sheets.push_back(readSubstream(bytes, record.dwordAt(0)));
        // Entries that point to the same bytes must not multiply them.
        used += sizeOf(stream.sheets.back());
        // In a stream of 1000 bytes, three entries that point to one sheet of 400 add up to 1200
        // and are refused.
        if (used > bytes.size()) damaged();
    }
    return stream;
}

// Needs a sheet for each SheetEntry. The offsets can be settled before anything is written,
// because setting one leaves the size of the globals as it was: globals of 100 bytes and sheets of
// 40 and 60 give the entries 100 and 140.
QByteArray Stream::bytes() const {
    // A copy, so that the stream itself keeps its old offsets.
    Substream pointing = globals;
    qsizetype offset = sizeOf(globals);
    auto sheet = sheets.begin();
    for (Record& record : pointing) {
        if (record.type != Type::SheetEntry) continue;
        record.setDword(0, static_cast<std::uint32_t>(offset));
        offset += sizeOf(*sheet++);
    }
    QByteArray all;
    all.reserve(offset);
    append(all, pointing);
    for (const Substream& records : sheets) append(all, records);
    return all;
}

QString readString(std::span<const Record> records, qsizetype offset) {
    return StringReader(records, offset).next();
}

std::vector<QString> readSharedStrings(const Substream& globals) {
    std::vector<QString> strings;
    const auto table = std::ranges::find(globals, Type::SharedStrings, &Record::type);
    if (table == globals.end()) return strings;
    // The count of distinct strings is at byte 4 and the first string at byte 8. The reader gets
    // all the remaining globals but stops at the first record that is not a Continue.
    const std::uint32_t count = table->dwordAt(4);
    // Some programs overstate the count.
    for (StringReader reader({table, globals.end()}, 8); strings.size() < count && !reader.atEnd();) {
        strings.push_back(reader.next());
    }
    return strings;
}

}  // namespace ezu::biff
