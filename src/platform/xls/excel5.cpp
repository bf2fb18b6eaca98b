/*
 * Builds an Excel 5 workbook with a single sheet in memory and writes it out in one go. The field
 * list fixes the columns; their widths, the sheet's dimensions, the headings and the cells follow
 * as records in that order. A visitor picks the kind of record from the type of each value, while
 * the field decides the cell's format. The finished stream is then wrapped in a compound file.
 */
#include "platform/xls/excel5.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/text.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/new_records.h"

namespace ezu {
namespace {

using biff::Font;
using biff::Type;

constexpr auto version = biff::Version::Excel5;
// Counts the heading row too, so 16383 records fit.
constexpr int rowLimit = 16384;

/// In the order of `cellFormats`.
enum Format { Plain = biff::defaultFormat, Heading, Date, TwoDecimals };

biff::Record formatRecord(Font font, int numberFormat, int owner = 0x0001) {
    constexpr int bottomAligned = 0x0020;
    constexpr int overridesStyle = 0xFC00;
    constexpr int windowColours = 0x20C0;
    return biff::Record{Type::CellFormat}.words(
        {static_cast<int>(font), numberFormat, owner, bottomAligned | overridesStyle, windowColours, 0, 0, 0});
}

biff::Substream globals(const QString& sheetName) {
    constexpr int ofStyle = 0xFFF5;
    constexpr int builtInDate = 14;
    constexpr int builtInTwoDecimals = 2;
    // Cells refer to these by number, starting at 15 for Plain: Heading is 16, Date 17 and
    // TwoDecimals 18. A new format needs its place in both lists.
    const std::vector cellFormats{formatRecord(Font::Plain, 0), formatRecord(Font::Bold, 0),
                                  formatRecord(Font::Plain, builtInDate),
                                  formatRecord(Font::Plain, builtInTwoDecimals)};
    return biff::newGlobals(version, formatRecord(Font::Plain, 0, ofStyle), cellFormats, {sheetName});
}

/// Makes the record of one cell from any kind of value.
struct CellWriter {
    int row = 0;
    int column = 0;
    Format format = Plain;

    biff::Record begin(Type type) const { return biff::Record{type}.words({row, column, format}); }

    biff::Record operator()(const QString& text) const {
        // The limit is applied to the encoded bytes: of 300, the first 255 remain.
        const QByteArray bytes = encode(trimmedRight(text), CodePage::Windows1251).left(255);
        // An empty text still gets a record, which keeps the cell's format.
        if (bytes.isEmpty()) return begin(Type::Blank);
        return begin(Type::Label).words({static_cast<int>(bytes.size())}).bytes(bytes);
    }
    biff::Record operator()(const Decimal& number) const { return begin(Type::Number).real(number.toDouble()); }
    biff::Record operator()(QDate date) const {
        // Excel stores a date as a count of days; from this starting day, 1 March 1900 is 61 and 1
        // January 2000 is 36526.
        return date.isValid() ? (*this)(Decimal(QDate(1899, 12, 30).daysTo(date))) : begin(Type::Blank);
    }
    // The second byte tells a truth value, 0, from an error code.
    biff::Record operator()(bool truth) const { return begin(Type::TruthOrError).byte(truth).byte(0); }
};

Format formatOf(const Field& field) {
    if (field.type == FieldType::Date) return Date;
    return field.decimals == 2 ? TwoDecimals : Plain;
}

int widthOf(const Field& field) {
    // A field 3 wide gets a column of 12, one of 80 gets 62.
    return std::clamp(field.width, 10, 60) + 2;
}

}  // namespace

void writeWorksheet(const QString& path, const Records& records, const FieldList& fields) {
    if (std::ssize(records) >= rowLimit) {
        throw Failure(QString("Файл %1: лист Excel 5 вмещает не более %2 записей. Сократите выборку.")
                          .arg(QDir::toNativeSeparators(path))
                          .arg(rowLimit - 1));
    }
    std::vector<Field> columns;
    for (FieldName name : fields) {
        // The schema comes from the first record. Without records, or for a name it lacks, the
        // column has just its name and default properties, so the headings are still written.
        const Field* field = records.empty() ? nullptr : records.front().schema().find(name);
        columns.push_back(field ? *field : Field{name});
    }
    const int rowCount = static_cast<int>(records.size()) + 1;
    const int columnCount = static_cast<int>(columns.size());

    biff::Substream sheet{biff::beginSheet(version)};
    for (int column = 0; const Field& field : columns) sheet.push_back(biff::columnWidth(column++, widthOf(field)));
    // The upper bounds lie one past the last cell: 10 records of 3 fields give 0, 11, 0, 3.
    sheet.push_back(biff::Record{Type::Dimensions}.words({0, rowCount, 0, columnCount, 0}));
    for (int column = 0; FieldName name : fields) sheet.push_back(CellWriter{0, column++, Heading}(name.text()));
    for (int row = 1; row < rowCount; ++row) {
        for (int column = 0; const Field& field : columns) {
            // Row 0 holds the headings, hence the shift by one.
            sheet.push_back(std::visit(CellWriter{row, column++, formatOf(field)}, records[row - 1].value(field.name)));
        }
    }
    biff::endSheet(sheet, version, true);

    constexpr int longestSheetName = 31;
    // Excel allows 31 characters in a sheet name.
    const biff::Stream stream{globals(QFileInfo(path).completeBaseName().left(longestSheetName)), {sheet}};
    writeFile(path, biff::compoundFileOf("Book", stream.bytes()));
}

void writeWorksheet(const QString& path, const Table& table) {
    FieldList readable;
    for (const Field& field : table.schema().fields()) {
        // Fields of type Other get no column.
        if (field.type != FieldType::Other) readable.push_back(field.name);
    }
    writeWorksheet(path, table.records(), readable);
}

}  // namespace ezu
