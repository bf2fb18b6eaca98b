/*
 * Builds the records that open and close the streams of a new workbook, in either of two layouts
 * that the version picks. The globals go from the opening record through fonts, cell formats, the
 * style and sheet names to an end record. A sheet is begun with one call, filled by the caller,
 * and finished by endSheet.
 */
#include "platform/xls/new_records.h"

#include "platform/text/code_page.h"

namespace ezu::biff {
namespace {

Record begin(Version version, int kind) {
    Record record = Record{Type::Begin}.words({static_cast<int>(version), kind});
    // A build number and its year, by which readers tell Excel 5 from Excel 95.
    return version == Version::Excel97 ? record.words({3515, 1996}).dword(0).dword(6) : record.words({2412, 1993});
}

// The length is one byte that counts characters, so names must stay within 255. Windows-1251 has
// one byte per character, so the count holds in the older layout too.
Record withName(Record record, Version version, const QString& name) {
    record.byte(static_cast<int>(name.size()));
    return version == Version::Excel97 ? record.characters(name) : record.bytes(encode(name, CodePage::Windows1251));
}

// Heights are in twentieths of a point: 10 points become 200.
Record font(Version version, int points, bool bold) {
    constexpr int automaticColour = 0x7FFF;
    constexpr int cyrillic = 204;
    return withName(Record{Type::Font}.words({points * 20, 0, automaticColour, bold ? 700 : 400, 0, 0, cyrillic}),
                    version, "Arial");
}

}  // namespace

Substream newGlobals(Version version, const Record& styleFormat, const std::vector<Record>& cellFormats,
                     const QStringList& sheetNames) {
    constexpr int globalsKind = 0x05;
    constexpr int utf16 = 1200;
    constexpr int scrollBarsAndTabs = 0x38;
    Substream globals{
        begin(version, globalsKind),
        Record{Type::CodePage}.words({version == Version::Excel97 ? utf16 : 1251}),
        Record{Type::Window}.words({0, 0, 18000, 10000, scrollBarsAndTabs, 0, 0, 1, 800}),
        // In the order of Font; Excel expects at least four.
        font(version, 10, false),
        font(version, 10, true),
        font(version, 12, true),
        font(version, 10, false),
    };
    // This insert takes a count: defaultFormat copies of the style format come first, so
    // cellFormats[0] gets the index defaultFormat.
    globals.insert(globals.end(), defaultFormat, styleFormat);
    globals.insert(globals.end(), cellFormats.begin(), cellFormats.end());
    const Record normalStyle = Record{Type::Style}.words({0x8000, 0xFF00});
    globals.push_back(normalStyle);
    for (const QString& name : sheetNames) {
        globals.push_back(withName(Record{Type::SheetEntry}.dword(0).words({0}), version, name));
    }
    globals.push_back({Type::End});
    return globals;
}

Record beginSheet(Version version) {
    constexpr int worksheetKind = 0x10;
    return begin(version, worksheetKind);
}

// The column is both ends of a range of one. Widths are in 1/256 of a character: 12 becomes 3072.
Record columnWidth(int column, int characters) {
    return Record{Type::ColumnInfo}.words({column, column, characters * 256, defaultFormat, 0, 0});
}

// Appends the end record, so anything still to be added to the sheet must go in before the last
// element.
void endSheet(Substream& sheet, Version version, bool selected) {
    constexpr int gridHeadingsAndZeros = 0x00B6;
    constexpr int selectedAndShown = 0x0600;
    constexpr int gridColour = 64;
    Record window{Type::SheetWindow};
    window.words({gridHeadingsAndZeros | (selected ? selectedAndShown : 0), 0, 0});
    sheet.push_back(version == Version::Excel97 ? window.words({gridColour, 0, 0, 0, 0, 0}) : window.dword(0));
    sheet.push_back({Type::End});
}

}  // namespace ezu::biff
