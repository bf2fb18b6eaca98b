#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/files/journal.h"
#include "platform/table/record_format.h"

namespace ezu {

/// The image of a DBF file in memory: its header, then its records exactly as they are stored. A copy shares the
/// bytes until one of the two is changed.
class DbfFile {
public:
    /// Without records, at the plain level that every program reads.
    DbfFile(const QString& name, const Schema& schema, CodePage page = CodePage::Windows1251);
    /// `content` is untrusted. `unmarked` gives the code page when the header does not.
    DbfFile(const QString& path, QByteArray content, const std::function<CodePage()>& unmarked);

    const RecordFormat& format() const { return format_; }
    int count() const { return static_cast<int>((bytes_.size() - headerSize_) / format_.recordSize()); }
    const char* record(int position) const { return bytes_.constData() + offsetOf(position); }
    char* recordToChange(int position) { return bytes_.data() + offsetOf(position); }

    void append(const QByteArray& record) { bytes_.append(record); }
    void truncate(int count) { bytes_.truncate(offsetOf(count)); }
    /// The same header without the records.
    DbfFile emptied() const;
    DbfFile withColumns(const Schema& wanted) const;
    /// In another code page and, unless a column that we do not understand needs its header, at the plain level.
    DbfFile exported(CodePage page) const;

    QByteArray content() const;
    /// What the file that holds the first `stored` records needs to catch up: `changed` ones (ascending) and the rest.
    std::vector<Patch> patches(const std::vector<int>& changed, int stored) const;

private:
    qsizetype offsetOf(int position) const { return headerSize_ + position * format_.recordSize(); }
    QByteArray slice(int first, int end) const;
    void readColumns();
    /// For a file without records.
    void addColumns(const Schema& wanted);
    void appendAll(const DbfFile& source);
    /// The header's date of the last change and its record count.
    Patch stamp() const;

    RecordFormat format_;
    QByteArray bytes_;
    qsizetype headerSize_ = 0;
};

}  // namespace ezu
