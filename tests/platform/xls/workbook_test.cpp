/*
 * Checks reading, editing and writing of .xls books against two independent readers, LibreOffice
 * and the Python library xlrd. LibreOffice turns a spreadsheet document built in memory into .xls,
 * so the code under test meets a book that it did not write. The tests read its cells, edit it in
 * place, and compare what the other programs see before and after. Others build a new book or a
 * table's worksheet from nothing. The last ones damage whole files, record streams and directory
 * entries, and accept only a normal result or an orderly failure.
 */
#include "platform/xls/workbook.h"

#include <glib.h>

#include <QtEndian>
#include <random>

#include "platform/files/files.h"
#include "platform/xls/biff.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/excel5.h"
#include "platform/xls/new_workbook.h"
#include "support/spreadsheets.h"

namespace ezu {
namespace {

using testing::AllOf;

// The expectations are written with semicolons between cells and the output is decoded as UTF-8,
// so they change together with this filter string. Only the first sheet is exported: the 1 that a
// test below sets on a second sheet does not show up.
const QString asUtf8Text = "csv:Text - txt - csv (StarCalc):59,34,76";

/// Sheet 1: a merged title; 12.5 in bold with three decimals, 7, 0.1; their sum; a formula filled across; other kinds
/// of cell. Sheet 2: enough text, Latin and Cyrillic by turns, to fill several continuations of the shared strings.
QByteArray sampleDocument() {
    // Each text is 90 letters and its row number, 27,792 characters in all. BIFF8 keeps Cyrillic
    // at two bytes a letter and holds at most 8,224 bytes in a record, so the strings must run on
    // over several. The number is in italics, which puts a change of format inside each string.
    QString texts;
    for (int i = 1; i <= 300; ++i) {
        texts += QString(
                     "<t:table-row><t:table-cell o:value-type='string'><x:p>%1<x:span x:style-name='part'>%2</x:span>"
                     "</x:p></t:table-cell></t:table-row>")
                     .arg(QString(90, i % 2 ? u'z' : u'я'))
                     .arg(i);
    }
    return QString(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:x="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:s="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:n="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 xmlns:f="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<o:automatic-styles>
 <n:number-style s:name="N3"><n:number n:decimal-places="3" n:min-integer-digits="1"/></n:number-style>
 <s:style s:name="bold" s:family="table-cell" s:data-style-name="N3"><s:text-properties f:font-weight="bold"/></s:style>
 <s:style s:name="part" s:family="text"><s:text-properties f:font-style="italic"/></s:style>
 <s:style s:name="wide" s:family="table-column"><s:table-column-properties s:column-width="6cm"/></s:style>
</o:automatic-styles>
<o:body><o:spreadsheet><t:table t:name="Первый"><t:table-column t:style-name="wide"/>
<t:table-row><t:table-cell t:number-columns-spanned="3" o:value-type="string"><x:p>Форма</x:p></t:table-cell></t:table-row>
<t:table-row><t:table-cell t:style-name="bold" o:value-type="float" o:value="12.5"/>
 <t:table-cell o:value-type="float" o:value="-7"/><t:table-cell o:value-type="float" o:value="0.1"/>
 <t:table-cell t:formula="of:=SUM([.A2:.C2])"/></t:table-row>
<t:table-row><t:table-cell t:formula="of:=[.A2]*2"/><t:table-cell t:formula="of:=[.B2]*2"/></t:table-row>
<t:table-row><t:table-cell o:value-type="string"><x:p>12,5</x:p></t:table-cell><t:table-cell t:formula="of:=1/0"/>
 <t:table-cell t:formula="of:=TRUE()"/><t:table-cell t:formula="of:=&quot;3&quot;&amp;&quot;4 шт&quot;"/>
 <t:table-cell o:value-type="float" o:value="123456789012.34"/></t:table-row>
<t:table-row><t:table-cell t:formula="of:=[.A4]&amp;1"/></t:table-row>
<t:table-row><t:table-cell o:value-type="float" o:value="1"/><t:table-cell t:formula="of:=[.A6]+10"/></t:table-row>
<t:table-row><t:table-cell o:value-type="float" o:value="2"/><t:table-cell t:formula="of:=[.A7]+10"/></t:table-row>
<t:table-row><t:table-cell o:value-type="float" o:value="3"/><t:table-cell t:formula="of:=[.A8]+10"/></t:table-row>
</t:table><t:table t:name="Второй">%1</t:table></o:spreadsheet></o:body></office:document>)xml")
        .arg(texts)
        .toUtf8();
}

class WorkbookFile : public testing::Test {
protected:
    QString foreignWorkbook() {
        writeFile(folder.filePath("book.fods"), sampleDocument());
        return savedByLibreOffice(folder.filePath("book.fods"), "xls", folder.path());
    }
    // Carriage returns are dropped so that the expected lines can be written with a plain \n.
    QString shownByLibreOffice(const QString& book) {
        return QString::fromUtf8(readFile(savedByLibreOffice(book, asUtf8Text, folder.path()))).remove('\r');
    }

    // Stands before path, whose initializer asks it for a file name: members are initialised in
    // the order of their declaration.
    QTemporaryDir folder;
    QString path = folder.filePath("new.xls");
};

TEST_F(WorkbookFile, ReadsEveryKindOfCellOfAnotherProgram) {
    const Workbook book(foreignWorkbook());
    // A text counts as the number that it begins with: "12,5" gives 12, since the comma ends it,
    // and "34 шт" gives 34. The error of 1/0, the logical TRUE and a cell that was never written
    // all give 0. The sum is 12.5 - 7 + 0.1 = 5.6.
    const std::pair<CellAddress, Decimal> numbers[] = {
        {{1, 2, 1}, 12.5_d}, {{1, 2, 2}, -7}, {{1, 2, 3}, 0.1_d}, {{1, 2, 4}, 5.6_d}, {{1, 4, 1}, 12},
        {{1, 4, 2}, 0},      {{1, 4, 3}, 0},  {{1, 4, 4}, 34},    {{1, 99, 9}, 0},    {{1, 4, 5}, 123456789012.34_d},
    };
    for (const auto& [cell, number] : numbers) EXPECT_EQ(book.number(cell), number) << cell.row << ',' << cell.column;
    EXPECT_EQ(book.text({1, 4, 4}), "34 шт");
    // ASSERT ends the test at the first wrong row; one string misread at a continuation could
    // otherwise be reported for hundreds of rows.
    for (int row = 1; row <= 300; ++row) {
        ASSERT_EQ(book.text({2, row, 1}), QString(90, row % 2 ? u'z' : u'я') + QString::number(row));
    }
    EXPECT_THAT(failureOf([&] { book.requireSheets(3); }), AllOf(HasText("book.xls"), HasText("№3")));
}

TEST_F(WorkbookFile, AnEditKeepsTheRestAndFormulasFollow) {
    path = foreignWorkbook();
    const QString look =
        "print(sheet.merged_cells, sheet.colinfo_map[0].width, sheet.cell_xf_index(1, 0), book.sheet_names(),\n"
        "      book.sheet_by_index(1).col_values(0))";
    // Both states are taken before the edit, because save() writes over the same file.
    const QString before = readByXlrd(path, look);
    const auto streamsBefore = biff::readCompoundFile(readFile(path));

    Workbook book(path);
    book.set({1, 2, 1}, 100.25_d);
    book.set({1, 1, 1}, " июнь ");
    book.set({1, 6, 2}, 5);  // holds the formula that the two cells below share
    book.set({1, 8, 1}, 30);
    book.set({1, 9, 6}, "18");
    book.save();

    // The same output as before means that the merge, the first column's width, the format of the
    // edited cell A2, the sheets' names and the texts of the second sheet have survived.
    EXPECT_EQ(readByXlrd(path, look), before);
    // xlrd counts rows and columns from 0, so (8, 5) is the cell set as {1, 9, 6}, below the last
    // row of the sample. The quotes show that "18" stayed a text.
    EXPECT_EQ(readByXlrd(path, "print([sheet.cell_value(*at) for at in [(1, 0), (0, 0), (8, 5)]])"),
              "[100.25, ' июнь ', '18']\n");
    // The new values reach the formulas: 100.25 - 7 + 0.1 = 93.35, 100.25 * 2 = 200.5 and 30 + 10
    // = 40. The row "2;12;" still computes 2 + 10 although the cell above it, which held the
    // shared formula, is now the constant 5.
    EXPECT_THAT(shownByLibreOffice(path), AllOf(HasText("100.250;-7;0.1;93.35"), HasText("\n200.5;-14;"),
                                                HasText("\n1;5;"), HasText("\n2;12;"), HasText("\n30;40;")));
    const auto streams = biff::readCompoundFile(readFile(path));
    ASSERT_EQ(streams.children.size(), streamsBefore.children.size());
    EXPECT_EQ(streams.classId, streamsBefore.classId);
    for (size_t i = 0; i < streams.children.size(); ++i) {
        const auto& stream = streams.children[i];
        // The two sides agree when the Workbook stream has changed and when every other stream is
        // the same byte for byte.
        EXPECT_EQ(stream.content == streamsBefore.children[i].content, stream.name != "Workbook") << stream.name;
    }
}

TEST_F(WorkbookFile, ANewWorkbookHasItsCaptionsBordersAndMerges) {
    // The height of 40 points for row 1 comes back from xlrd as 800 twentieths of a point, and the
    // heading over 2 columns as (0, 1, 0, 2), where the ends are excluded.
    writeFile(path, newWorkbook({{"Лист",
                                  {30, 12},
                                  {{1, 40}},
                                  {{1, 1, CellStyle::Heading, "Шапка", 2},
                                   {2, 1, CellStyle::Caption, "Строка"},
                                   {2, 2, CellStyle::Figure}}},
                                 {"Пустой"}}));
    Workbook book(path);
    // The Figure cell was made without a value. Filling it must keep its style, hence the left
    // border and the two decimals of 3.50 below.
    book.set({1, 2, 2}, 3.5_d);
    book.set({2, 3, 3}, 1);
    book.save();

    EXPECT_EQ(readByXlrd(path,
                         "print(book.sheet_names(), sheet.merged_cells, sheet.rowinfo_map[0].height,\n"
                         "      book.xf_list[sheet.cell_xf_index(1, 1)].border.left_line_style,\n"
                         "      book.sheet_by_index(1).cell_value(2, 2))"),
              "['Лист', 'Пустой'] [(0, 1, 0, 2)] 800 1 1.0\n");
    EXPECT_EQ(shownByLibreOffice(path), "Шапка;\nСтрока;3.50\n");
}

TEST_F(WorkbookFile, ATableBecomesAnExcel5Worksheet) {
    Table table(Schema().text("lpu_name", 20).number("sum", 15, 2).date("day").logical("done"));
    const Record row = table.append();
    row.set("lpu_name", QString(" Больница №1"));
    row.set("sum", -1234567.89_d);
    row.set("day", QDate(2014, 7, 16));
    row.set("done", true);
    // A record left as appended: its text and its date come out as empty texts, its number and its
    // logical as 0.
    table.append();
    writeWorksheet(path, table);

    // 41836 is 16 July 2014 in Excel's count of days. Type 3 is xlrd's type for dates, which it
    // derives from the cell's number format, so a bare number would not pass.
    EXPECT_EQ(readByXlrd(path, "print(book.biff_version, *map(sheet.row_values, range(3)), sheet.cell_type(1, 2))"),
              "50 ['lpu_name', 'sum', 'day', 'done'] [' Больница №1', -1234567.89, 41836.0, 1] ['', 0.0, '', 0] 3\n");
    EXPECT_THAT(shownByLibreOffice(path), HasText(" Больница №1;-1234567.89;"));
}

TEST_F(WorkbookFile, DamageIsAFailureThatNamesTheFile) {
    const QByteArray file = readFile(foreignWorkbook());
    QByteArray records;
    for (const auto& stream : biff::readCompoundFile(file).children) {
        if (stream.name == "Workbook") records = stream.content;
    }
    // Reads, edits and saves a book with the given bytes, and returns the failure's message, empty
    // if there was none. Rows up to 8 * 37 = 296 of 300 draw on the whole length of the shared
    // strings, and the numbers set in column 2 replace formulas, the shared one included.
    const auto failureOfUsing = [&](const QByteArray& content) {
        QFile output(path);
        EXPECT_TRUE(output.open(QIODevice::WriteOnly) && output.write(content) == content.size());
        output.close();
        return failureOf([&] {
            Workbook book(path);
            for (int row = 1; row <= 8; ++row) {
                for (int column = 1; column <= 6; ++column) book.number({1, row, column});
                book.text({2, row * 37, 1});
                book.set({1, row, 2}, row);
            }
            book.save();
        });
    };
    // None of these can be read as a book, so a failure is required here; the random damage below
    // may also leave a readable one.
    for (const QByteArray& content : {QByteArray(), QByteArray("PK\3\4"), file.left(file.size() / 2)}) {
        EXPECT_THAT(failureOfUsing(content), HasText("new.xls"));
    }

    std::mt19937 random(14);
    // One time in eight the bytes are cut short, otherwise up to four are overwritten. The input
    // must be longer than 15,000 bytes, or an offset could fall outside it; the sample's texts
    // alone exceed that.
    const auto mutated = [&](QByteArray bytes) {
        if (random() % 8 == 0) return bytes.left(random() % bytes.size());
        // The container's tables and the cells stand near the two ends; the middle is mostly text.
        for (int i = 0; i < 4; ++i) {
            const qsizetype offset = random() % (random() % 2 ? 2500 : 15000);
            bytes[random() % 2 ? offset : bytes.size() - 1 - offset] = static_cast<char>(random());
        }
        return bytes;
    };
    // Odd rounds damage the whole file. Even rounds damage only the records and wrap them in an
    // intact container, so that the damage gets past the container's reader to that of the
    // records.
    for (int round = 0; round < 600; ++round) {
        const QString failure =
            failureOfUsing(round % 2 ? mutated(file) : biff::compoundFileOf("Workbook", mutated(records)));
        EXPECT_TRUE(failure.isEmpty() || failure.contains("new.xls")) << round << ": " << failure.toStdString();
    }
}

constexpr qsizetype rightSiblingAt = 0x48;
constexpr qsizetype startSectorAt = 0x74;

/// Two streams, one of big sectors and one of small ones, with `value` written at `at` in the directory entry `entry`.
QByteArray compoundFileWith(int entry, qsizetype at, quint32 value) {
    // Streams of 4,096 bytes or more lie in ordinary sectors and shorter ones in the small sectors
    // of the root, so 5,000 bytes and 1 byte give one of each.
    QByteArray file =
        biff::compoundFileOf({.isFolder = true, .children = {{"Workbook", QByteArray(5000, 'w')}, {"small", "s"}}});
    // The header holds the number of the directory's first sector at 0x30. Sector 0 follows the
    // 512 bytes of the header, so sector 3, for example, starts at (3 + 1) * 512 = 2048.
    const qsizetype directory = (qFromLittleEndian<quint32>(file.constData() + 0x30) + 1) * 512;
    qToLittleEndian(value, file.data() + directory + entry * 128 + at);
    return file;
}

TEST(CompoundFile, ADamagedDirectoryIsReadOrRefusedWithoutAWordOnTheConsole) {
    int messages = 0;
    // GLib hands the address of messages to the handler, which counts instead of printing. The
    // former handler is put back below, before that variable goes out of scope.
    const GLogFunc before = g_log_set_default_handler(
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }, &messages);
    // The root has no siblings; one that a damaged file gives it is left out, and under the sanitizer not leaked.
    const biff::CompoundEntry root = biff::readCompoundFile(compoundFileWith(0, rightSiblingAt, 1));
    qsizetype read = 0;
    for (const biff::CompoundEntry& stream : root.children) read += stream.content.size();
    EXPECT_EQ(read, 5001);
    // Entry 0 is the root, so 1 and 2 are the two streams. Sector 1000 lies far beyond the end of
    // a file with some 5 KB of content.
    for (const int entry : {1, 2}) {
        EXPECT_THROW(biff::readCompoundFile(compoundFileWith(entry, startSectorAt, 1000)), biff::Fault) << entry;
    }
    g_log_set_default_handler(before, nullptr);
    EXPECT_EQ(messages, 0);
}

}  // namespace
}  // namespace ezu
