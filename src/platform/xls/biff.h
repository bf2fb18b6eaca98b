#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/text/failure.h"

// The records that a workbook stream consists of. Private to this folder.
namespace ezu::biff {

enum class Type : std::uint16_t {
    Formula = 0x0006,
    End = 0x000A,
    Password = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    SheetOptions = 0x0081,
    SheetEntry = 0x0085,
    PageSetup = 0x00A1,
    PackedNumbers = 0x00BD,
    Blanks = 0x00BE,
    RichLabel = 0x00D6,
    RowBlockIndex = 0x00D7,
    CellFormat = 0x00E0,
    Merges = 0x00E5,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    TruthOrError = 0x0205,
    FormulaText = 0x0207,
    Row = 0x0208,
    SheetIndex = 0x020B,
    ArrayFormula = 0x0221,
    TableFormula = 0x0236,
    SheetWindow = 0x023E,
    PackedNumber = 0x027E,
    Style = 0x0293,
    SharedFormula = 0x04BC,
    Begin = 0x0809,
};

enum class Version : std::uint16_t { Excel5 = 0x0500, Excel97 = 0x0600 };

/// The format of a cell that nobody has formatted; the fifteen before it belong to styles.
inline constexpr int defaultFormat = 15;

/// A Failure whose text only continues "Файл …: ", because the thrower does not know the file.
class Fault : public Failure {
public:
    using Failure::Failure;
};

[[noreturn]] void damaged();

/// Built by appending little-endian values: `Record{Type::Blank}.words({row, column, format})`.
struct Record {
    Type type{};
    QByteArray data;

    Record& byte(int value);
    Record& words(std::initializer_list<int> values);
    Record& dword(std::uint32_t value);
    Record& real(double value);
    Record& bytes(QByteArrayView value);
    /// The flag and characters of an Excel 97 string; its length goes before, in one byte or two.
    Record& characters(const QString& text);

    // Reaching past the record's end is a Fault.
    int byteAt(qsizetype offset) const;
    int wordAt(qsizetype offset) const;
    std::uint32_t dwordAt(qsizetype offset) const;
    double realAt(qsizetype offset) const;
    void setWord(qsizetype offset, int value);
    void setDword(qsizetype offset, std::uint32_t value);
};

/// From a Begin record to its End: the workbook's globals, or one sheet.
using Substream = std::vector<Record>;

struct Stream {
    Substream globals;
    /// One for each SheetEntry of the globals.
    std::vector<Substream> sheets;

    /// Excel 97 only.
    static Stream parse(const QByteArray& bytes);
    /// With the sheet entries pointing to where the sheets now stand.
    QByteArray bytes() const;
};

/// The Excel 97 string at `offset` of the first record; it may go on in the Continue records that follow.
QString readString(std::span<const Record> records, qsizetype offset);
std::vector<QString> readSharedStrings(const Substream& globals);

}  // namespace ezu::biff
