#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/table/column.h"

namespace ezu {

/// Where the fields of a table lie in its records: one byte for the deletion mark, then the columns side by side.
/// Whatever goes wrong with a field is a Failure that names it and the table.
class RecordFormat {
public:
    static constexpr char liveMark = ' ';
    static constexpr char deletedMark = '*';

    RecordFormat(const QString& tableName, CodePage page) : tableName_(tableName), page_(page) {}

    /// Adds those fields of `wanted` that are missing, stored in our own way.
    void add(const Schema& wanted);
    /// Adds a column of a file. `filler` is the byte that a blank record holds in one that we do not understand.
    void add(const Field& field, char letter, int size, char filler = ' ');

    const QString& tableName() const { return tableName_; }
    CodePage page() const { return page_; }
    const Schema& schema() const { return schema_; }
    const std::vector<StoredColumn>& columns() const { return columns_; }
    const QByteArray& blank() const { return blank_; }
    qsizetype recordSize() const { return blank_.size(); }

    /// Null when there is no such column.
    const StoredColumn* find(FieldName name) const;
    const StoredColumn& column(FieldName name) const;
    const StoredColumn& column(FieldName name, FieldType type) const;
    void requireType(const StoredColumn& column, FieldType type) const;

    Decimal readNumber(const char* record, const StoredColumn& column) const;
    /// A column that we do not understand reads as an empty text.
    Value read(const char* record, const StoredColumn& column) const;
    void write(char* record, const StoredColumn& column, const Value& value) const;
    void copy(char* record, const StoredColumn& column, const RecordFormat& source, const char* sourceRecord) const;
    /// Copies every field that both formats have.
    void copyShared(char* record, const RecordFormat& source, const char* sourceRecord) const;

    /// Throws "Поле <name> таблицы <table> <trouble>".
    [[noreturn]] void fail(FieldName name, const QString& trouble) const;

private:
    QString tableName_;
    CodePage page_;
    Schema schema_;
    std::vector<StoredColumn> columns_;
    QByteArray blank_{1, liveMark};
};

}  // namespace ezu
