#pragma once

#include <QString>
#include <optional>

#include "platform/table/schema.h"
#include "platform/text/code_page.h"

namespace ezu {

/// A field as a file stores it. The functions take the start of a record, not of the field.
struct StoredColumn : Field {
    /// The type letters that we can read and write.
    enum Letter : char {
        Characters = 'C',
        Digits = 'N',
        Float = 'F',
        Day = 'D',
        Truth = 'L',
        Integer = 'I',
        Currency = 'Y',
        Double = 'B'
    };

    char letter = Characters;
    int offset = 0;
    /// In bytes. For a binary number that is less than its `width` in characters.
    int size = 0;
    CodePage page = CodePage::Windows1251;

    QString readText(const char* record) const;
    /// Nothing when the bytes are no number.
    std::optional<Decimal> readNumber(const char* record) const;
    /// The empty date for whatever is no date.
    QDate readDate(const char* record) const;
    bool readLogical(const char* record) const;

    void writeText(char* record, const QString& text) const;
    /// False, with nothing written, when the number does not fit.
    [[nodiscard]] bool writeNumber(char* record, const Decimal& number) const;
    void writeDate(char* record, QDate date) const;
    void writeLogical(char* record, bool truth) const;

    /// Whether the bytes of one mean the same in the other.
    bool isStoredLike(const StoredColumn& other) const;
};

FieldType typeOf(const Value& value);

}  // namespace ezu
