/*
 * Checks the DBF reader and writer against tables from three sources: its own sample, the Python
 * dbf library and headers built by hand. The tests share one path in a temporary folder: a test
 * puts a file there, opens it through Table or Storage, and compares values, failure texts or what
 * Python's dbfread prints. Changes made through Storage reach the file at commit, so the
 * independent reader runs after it. The later tests damage the bytes, by truncation, by planted
 * values and by seeded random mutation, and expect a failure with a message or a usable table.
 */
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/files/files.h"
#include "platform/table/storage.h"
#include "support/testing.h"

namespace ezu {
namespace {

// Offset in the header of the byte that tells the code page. With zero there, the reader has to
// ask its caller.
constexpr int codePageMarkAt = 29;

// The name is copied in front of the type letter at offset 11 of its descriptor, so it has to stay
// shorter than that.
struct ForeignColumn {
    const char* name;
    char letter;
    int size;
};

/// A table of one record, byte by byte as another program may write it.
QByteArray foreignTable(char version, const std::vector<ForeignColumn>& columns, const QByteArray& record) {
    QByteArray head(32, '\0');
    head[0] = version;
    head[4] = 1;
    // One 32-byte block for the table, one for each column, and the closing carriage return: three
    // columns give 129. The size is stored low byte first, here 129 and 0.
    const int headerSize = 32 + 32 * static_cast<int>(columns.size()) + 1;
    head[8] = static_cast<char>(headerSize % 256);
    head[9] = static_cast<char>(headerSize / 256);
    // The extra byte is the deletion mark before the fields: "p1ab 5" makes a record of 7.
    head[10] = static_cast<char>(record.size() + 1);
    for (const ForeignColumn& column : columns) {
        QByteArray descriptor(32, '\0');
        // Replaces as many bytes as the name has, so the descriptor keeps its 32 bytes and the
        // rest of the name stays zero.
        descriptor.replace(0, qstrlen(column.name), column.name);
        descriptor[11] = column.letter;
        descriptor[16] = static_cast<char>(column.size);
        head += descriptor;
    }
    return head + '\r' + ' ' + record + '\x1a';
}

class DbfFileTest : public testing::Test {
protected:
    // Three records: a filled one, a blank one, and a deleted copy of the first. Tests rely on
    // this order and count.
    static Table sample() {
        Table table(Schema().text("name", 6).number("sum", 17, 2).date("day").logical("done"));
        const Record record = table.append();
        record.set("name", " Ёж№1");
        // Fills the column exactly: sign, 13 digits, point and 2 decimals are 17 characters.
        record.set("sum", -1234567890123.45_d);
        record.set("day", QDate(2014, 7, 16));
        record.set("done", true);
        table.append();
        table.append(record).markDeleted();
        return table;
    }

    /// The file's encoding, then its live records, one a line.
    QString readByDbfread() const {
        // Numbers are parsed as Decimal so that the stored decimals show: 12.50 would print as
        // 12.5 from a float.
        return runPython(R"(
import dbfread, decimal, sys
class Exact(dbfread.FieldParser):
    def parseN(self, field, data): return decimal.Decimal(data.decode())
table = dbfread.DBF(sys.argv[1], parserclass=Exact)
print(table.encoding, len(table.deleted), 'deleted')
for record in table: print(*record.values(), sep='|')
)",
                         {path});
    }

    /// One record: "Иванов", 12.5 and 16.07.2014, then `moreValues`.
    void writeByPythonDbf(const QString& options, const QString& moreFields, const QString& moreValues) const {
        runPython(QString(R"(
import dbf, datetime, decimal, sys
table = dbf.Table(sys.argv[1], 'name C(8); sum N(8,2); day D; %2', %1)
table.open(dbf.READ_WRITE)
table.append(('Иванов', 12.5, datetime.date(2014, 7, 16), %3))
table.close()
)")
                      .arg(options, moreFields, moreValues),
                  {path});
    }

    void writeBinaryColumns() const {
        writeByPythonDbf("dbf_type='vfp', codepage='cp1251'", "count I; price Y; share F(9,3); ratio B; seen T; note M",
                         "-7, decimal.Decimal('3.1415'), 0.125, 0.1, datetime.datetime(2014, 7, 16, 9, 30), 'заметка'");
    }

    /// Without waiting for the disk, which thousands of trials cannot afford.
    void store(const QByteArray& content) const {
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    // Has to be declared before `path`, whose initializer uses it; members are initialized in
    // order of declaration.
    QTemporaryDir folder;
    const QString path = folder.filePath("table.dbf");
};

TEST_F(DbfFileTest, DbfreadReadsWhatWeWriteInEitherCodePage) {
    const QString records = " 1 deleted\n Ёж№1|-1234567890123.45|2014-07-16|True\n|0.00|None|False\n";
    sample().write(path, CodePage::Dos866);
    EXPECT_EQ(readByDbfread(), "cp866" + records);
    // The deleted record has to survive reading and writing too, as the expected text still counts
    // one.
    Table::read(path).write(path);
    EXPECT_EQ(readByDbfread(), "cp1251" + records);
}

TEST_F(DbfFileTest, ReadsAndExtendsADosTableOfAnotherProgram) {
    writeByPythonDbf("codepage='cp866'", "note M", "'заметка'");
    Storage storage;
    Table table = storage.open(path);
    const Record record = table.by({"name"}).find({"Иванов"});
    EXPECT_EQ(record.number("sum"), 12.5_d);
    EXPECT_EQ(record.date("day"), QDate(2014, 7, 16));
    table.append().set("name", "Петров");
    storage.commit();
    EXPECT_EQ(readByDbfread(), "cp866 0 deleted\nИванов|12.50|2014-07-16|заметка\nПетров|0.00|None|None\n");
}

TEST_F(DbfFileTest, BinaryNumbersAreReadAndUnknownColumnsSurviveARewrite) {
    writeBinaryColumns();
    Storage storage;
    Table table = storage.open(path);
    const Record record = table.first();
    EXPECT_EQ(record.number("count"), -7);
    // 3.1415 + 0.125 + 0.1, compared as an exact decimal although `ratio` is stored as a binary
    // double.
    EXPECT_EQ(record.sum({"price", "share", "ratio"}), 3.3665_d);
    EXPECT_THAT(failureOf([&] { record.set("count", 3'000'000'000); }), HasText("не вмещает"));
    record.add("count", -1);
    record.add("price", 1);
    // `name` already exists with width 8 and must not shrink to 1: the whole surname is expected
    // below. The new `added` reads as 0 in the old record.
    table.addColumns(Schema().text("name", 1).number("added", 3));
    storage.commit();
    const QString records = " 0 deleted\nИванов|12.50|2014-07-16|-8|4.1415|0.125|0.1|2014-07-16 09:30:00|заметка|0\n";
    EXPECT_EQ(readByDbfread(), "cp1251" + records);
    table.write(path);
    EXPECT_EQ(readByDbfread(), "cp1251" + records);
}

TEST_F(DbfFileTest, ReadsEveryUsualVersionWithoutEndByteOrMark) {
    // Drops the end byte, the last one of the file.
    QByteArray content = sample().fileContent(CodePage::Dos866).chopped(1);
    content[codePageMarkAt] = 0;
    for (const int version : {0x03, 0x30, 0x31, 0x32, 0x83, 0x8B, 0xF5}) {
        content[0] = static_cast<char>(version);
        store(content);
        Storage storage;
        storage.askCodePage = [](const QString&) { return CodePage::Dos866; };
        Table table = storage.open(path);
        table.append(table.first());
        storage.commit();
        // The sample's three records, the deleted one included, take indexes 0 to 2, so the
        // appended copy is at 3.
        EXPECT_EQ(Table::read(path, [] { return CodePage::Dos866; }).at(3).trimmed("name"), " Ёж№1") << version;
    }
}

TEST_F(DbfFileTest, ANumberIsReadInAnySpellingButRubbishIsNeverZero) {
    const auto numberStoredAs = [&](const QByteArray& stored) {
        // Padding to 17 keeps the record length, so nothing after the number shifts. Blanks given
        // at the end stay there: "-1,25  " gets ten more in front.
        store(sample().fileContent().replace("-1234567890123.45", stored.rightJustified(17)));
        return Table::read(path).first().number("sum");
    };
    EXPECT_EQ(numberStoredAs(""), 0);
    EXPECT_EQ(numberStoredAs(QByteArray(17, '\0')), 0);
    EXPECT_EQ(numberStoredAs(".5"), 0.5_d);
    EXPECT_EQ(numberStoredAs("-1,25  "), -1.25_d);
    EXPECT_EQ(numberStoredAs("1.5E+3"), 1500);
    for (const char* rubbish : {"*****", "1.2.3", "12 3"}) {
        EXPECT_THAT(failureOf([&] { numberStoredAs(rubbish); }), HasText("sum таблицы table.dbf повреждено"));
    }
}

TEST_F(DbfFileTest, EveryTruncationIsRefused) {
    const QByteArray content = sample().fileContent();
    // Stops before the length that lacks just the end byte, because such a file is accepted. Size
    // 0 tries an empty file.
    for (qsizetype size = 0; size < content.size() - 1; ++size) {
        store(content.first(size));
        ASSERT_THAT(failureOf([&] { Table::read(path); }), HasText("table.dbf поврежден")) << size;
    }
}

TEST_F(DbfFileTest, AForeignTableThatWeCannotTakeIsRefusedWithItsCause) {
    // Each table has a single flaw, and its other sizes agree: the zero-width GAP adds nothing to
    // the record length. Column names are reported in lower case.
    const std::pair<QByteArray, const char*> cases[] = {
        {foreignTable(0x03, {{"POINT_ID", 'C', 2}, {"NAME", 'C', 2}, {"POINT_ID", 'N', 2}}, "p1ab 5"),
         "Поле point_id встречается в таблице дважды."},
        {foreignTable(0x04, {{"NAME", 'C', 2}}, "ab"), "Версия таблицы 0x04 не поддерживается."},
        {foreignTable(0x03, {}, ""), "В таблице нет ни одного поля."},
        {foreignTable(0x03, {{"NAME", 'C', 2}, {"GAP", 'C', 0}}, "ab"), "Поле gap имеет нулевую ширину."},
    };
    for (const auto& [content, cause] : cases) {
        store(content);
        EXPECT_THAT(failureOf([&] { Table::read(path); }),
                    testing::AllOf(HasText("table.dbf не читается как таблица DBF. "), HasText(cause)));
    }
    // A sound table from the same builder is read, which shows that the refusals above come from
    // the planted flaws. "ab 12" splits into "ab" and " 12".
    store(foreignTable(0x03, {{"NAME", 'C', 2}, {"SUM", 'N', 3}}, "ab 12"));
    EXPECT_EQ(Table::read(path).first().number("sum"), 12);
}

TEST_F(DbfFileTest, ADateReadsWithBlanksBeforeItsMonthAndDay) {
    // Year, month and day take 4, 2 and 2 characters, so "2020 912" is month 9, day 12. Month 0
    // gives a null date, not a failure.
    const std::pair<QByteArray, QDate> cases[] = {
        {"2020 1 1", QDate(2020, 1, 1)},
        {"20201231", QDate(2020, 12, 31)},
        {"2020 912", QDate(2020, 9, 12)},
        {"        ", QDate()},
        {"2020 0 1", QDate()},
    };
    for (const auto& [stored, date] : cases) {
        store(foreignTable(0x03, {{"DAY", 'D', 8}}, stored));
        EXPECT_EQ(Table::read(path).first().date("day"), date) << stored.constData();
    }
}

void useEveryWay(Table table) {
    table.append(table.first());
    for (const FieldName field : table.schema().names()) {
        // Each column gets its own catch, so that a refusal in one does not keep the others from
        // being tried. Failures outside this loop reach the caller and count as refusals there.
        failureOf([&] {
            const Order order = table.by({field});
            table.last().set(field, order.findNearest({table.first().value(field)}).value(field));
            table.first().clear({field});
            // Lists the order again after values of its key field were set and cleared.
            order.records();
        });
    }
    table.pack();
    table.addColumns(Schema().text("added", 2));
    table.fileContent(CodePage::Dos866);
}

TEST_F(DbfFileTest, MutatedFilesGiveAFailureOrATableButNoCrash) {
    writeBinaryColumns();
    const QByteArray originals[]{readFile(path), sample().fileContent()};
    // A fixed seed makes the same mutations on each run, so a failing trial can be repeated.
    std::mt19937 random(62);
    int refused = 0;
    constexpr int trials = 3000;
    for (int trial = 0; trial < trials; ++trial) {
        QByteArray content = originals[trial % 2];
        for (int changes = 1 + random() % 6; changes > 0; --changes) {
            content[random() % content.size()] =
                random() % 3 ? static_cast<char>(random()) : "CNDLIYB0\r"[random() % 10];
        }
        store(content);
        if (!failureOf([&] { useEveryWay(Table::read(path)); }).isEmpty()) ++refused;
    }
    // Both bounds matter: with no refusals the mutations would damage nothing that is checked, and
    // with refusals alone no mutated table would get through all the operations.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, trials);
}

}  // namespace
}  // namespace ezu
