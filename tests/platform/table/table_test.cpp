/*
 * Checks fixed-width records, the handles that tables give out and the orders that sort and search
 * them. Small tables come from accountsOf, and results are compared by position, with -1 for a
 * record that is not there. The last test holds one order through random edits and compares it
 * with a fresh sort.
 */
#include "platform/table/table.h"

#include <algorithm>
#include <random>

#include "support/testing.h"

namespace ezu {
namespace {

using testing::ElementsAre;

const Schema accounts = Schema().text("code", 3).text("ward", 2).number("sum", 7, 2).date("day");

Table accountsOf(const std::vector<std::tuple<QString, QString, Decimal>>& rows) {
    Table table(accounts, "accounts.dbf");
    for (const auto& [code, ward, sum] : rows) {
        const Record record = table.append();
        record.set("code", code);
        record.set("ward", ward);
        record.set("sum", sum);
    }
    return table;
}

std::vector<int> positionsOf(const Records& records) {
    std::vector<int> positions;
    for (const Record& record : records) positions.push_back(record.position());
    return positions;
}

// The width of 7 counts the sign and the point, so sum holds -999.99 to 9999.99. -999.985 rounds
// to -999.99 and fits; 9999.995 would become 10000.00, eight characters, and the refused set
// leaves the earlier value.
TEST(Record, PadsCutsRoundsAndRefusesWhatDoesNotFit) {
    // The table is a temporary, gone after this line, so the record must stay usable without it.
    const Record record = accountsOf({{" я", "long", -0.004_d}}).first();
    EXPECT_EQ(record.text("CODE"), " я ");
    EXPECT_EQ(record.text("ward"), "lo");
    EXPECT_EQ(record.number("sum"), 0);
    record.set("sum", -999.985_d);
    EXPECT_THAT(failureOf([&] { record.set("sum", 9999.995_d); }), HasText("sum таблицы accounts.dbf не вмещает"));
    EXPECT_EQ(record.number("sum"), -999.99_d);
}

TEST(Record, AnAbsentOneReadsBlankButAnUnknownFieldIsNeverZero) {
    const Record absent = accountsOf({}).first();
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.text("code"), "   ");
    EXPECT_EQ(absent.number("sum"), 0);
    EXPECT_THAT(failureOf([&] { absent.number("total"); }), HasText("accounts.dbf нет поля total"));
    EXPECT_THAT(failureOf([&] { absent.number("code"); }), HasText("другой тип"));
    EXPECT_THAT(failureOf([&] { absent.set("sum", 1); }), HasText("accounts.dbf"));
    EXPECT_THAT(failureOf([] { Table().size(); }), HasText("не открыта"));
}

TEST(Table, CopiesByFieldNameWholeOrNotAtAll) {
    const Table source = accountsOf({{"abc", "1", 12.55_d}, {"def", "2", 1000}});
    Table target(Schema().number("own", 3).text("code", 2).number("sum", 4, 1));
    const Record copy = target.append(source.first());
    EXPECT_ANY_THROW(copy.copyFrom(source.last()));
    // 1000 would need "1000.0", six characters in a field of four. The failed append must leave no
    // record behind, and the failed copyFrom must not change the code to "de".
    EXPECT_ANY_THROW(target.append(source.last()));
    EXPECT_EQ(target.size(), 1);
    EXPECT_EQ(copy.text("code"), "ab");
    EXPECT_EQ(copy.number("sum"), 12.6_d);
}

TEST(Table, HandlesStayOnTheirRecordsThroughAPack) {
    Table table = accountsOf({{"a", "", 0}, {"b", "", 0}, {"c", "", 0}, {"d", "", 0}});
    const Records before = table.records();
    before[0].markDeleted();
    before[2].markDeleted();
    EXPECT_EQ(table.by({"code"}).find({"c"}), before[2]);
    table.pack();
    EXPECT_THAT(positionsOf(before), ElementsAre(-1, 0, -1, 1));
    EXPECT_EQ(before[3].trimmed("code"), "d");
}

TEST(Table, TotalsRunsOfEqualKeys) {
    const Table source = accountsOf({{"b", "1", 9000}, {"a", "2", 0.1_d}, {"b", "3", 9000}, {"b", "4", -999}});
    Table totals(Schema().text("code", 3).text("ward", 2).number("sum", 10, 2));
    // The order brings the b records together: 9000 + 9000 - 999 = 17001, too wide for the source
    // field but not for the target. The ward comes from the run's first record.
    appendTotals(totals, source.by({"code"}).records(), {"code"}, {"sum"});
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals.first().number("sum"), 0.1_d);
    EXPECT_EQ(totals.last().number("sum"), 17001);
    EXPECT_EQ(totals.last().trimmed("ward"), "1");
}

TEST(Order, SortsBlankDigitsLatinCyrillicAndNumbersByValue) {
    const Table table = accountsOf({{"я", "", 2},
                                    {"p3", "", -10},
                                    {"Б", "", 10},
                                    {"P3", "", -2},
                                    {"9", "", 0},
                                    {" 9", "", 2},
                                    {"p3", "", -2.5_d}});
    EXPECT_THAT(positionsOf(table.by({"code"}).records()), ElementsAre(5, 4, 3, 1, 6, 2, 0));
    EXPECT_THAT(positionsOf(table.by({"sum"}).records()), ElementsAre(1, 6, 3, 4, 0, 5, 2));
    EXPECT_EQ(table.by({"sum"}).find({-2.5_d}).position(), 6);
    // A key is not rounded to the field's decimals: 2.001 does not match 2.00, and the nearest
    // record is the next one above, 10 at position 2.
    EXPECT_FALSE(table.by({"sum"}).find({2.001_d}));
    EXPECT_EQ(table.by({"sum"}).findNearest({2.001_d}).position(), 2);
}

TEST(Order, SeeksExactlyByPrefixAndNearest) {
    const Order order = accountsOf({{"ab", "12", 0}, {"abc", "1", 0}, {"b", "", 0}}).by({"code", "ward"});
    // Only the last part of a key may be a prefix: "ab", "1" finds "ab", "12", but "a", "1" finds
    // nothing. Nearest is the first record not below the key, so "ab", "2" passes "ab", "12" and
    // lands on position 1, while "c" lies beyond them all.
    const struct {
        Key key;
        int exact, prefix, nearest;
    } cases[]{
        {{"ab"}, 0, 0, 0},       {{"a"}, -1, 0, 0},       {{""}, -1, 0, 0},        {{"abc   "}, 1, 1, 1},
        {{"abcd"}, -1, -1, 2},   {{"ab", "1"}, -1, 0, 0}, {{"a", "1"}, -1, -1, 0}, {{"ab", "2"}, -1, -1, 1},
        {{"abc", "1"}, 1, 1, 1}, {{"c"}, -1, -1, -1},
    };
    for (const auto& [key, exact, prefix, nearest] : cases) {
        SCOPED_TRACE(std::get<QString>(key.front()).toStdString());
        EXPECT_EQ(order.find(key).position(), exact);
        EXPECT_EQ(order.findByPrefix(key).position(), prefix);
        EXPECT_EQ(order.findNearest(key).position(), nearest);
    }
    EXPECT_THAT(failureOf([&] { order.find({1}); }), HasText("другой тип"));
}

TEST(Order, StaysCurrentThroughRandomChanges) {
    std::mt19937 random(14);
    Table table(accounts);
    const Order order = table.by({"code", "sum"});
    const auto keyOf = [](const Record& record) { return std::pair(record.text("code"), record.number("sum")); };
    for (int round = 0; round < 60; ++round) {
        for (int change = 0; change < 80; ++change) {
            // Testing for an empty table first also keeps the modulo below from dividing by zero.
            const bool appends = table.isEmpty() || random() % 2;
            const Record record = appends ? table.append() : table.at(random() % table.size());
            record.set("code", QString::number(random() % 40));
            // Reading the order between the two sets makes it sort a half-changed key, which the
            // next set must then correct.
            if (random() % 2) order.first();
            // The generator's result is unsigned, so without the cast 0 - 2 would wrap around
            // instead of giving -2.
            record.set("sum", int(random() % 5) - 2);
        }
        const QString removed = QString::number(random() % 40);
        if (round % 3 == 0) table.removeWhere([&](const Record& record) { return record.trimmed("code") == removed; });

        Records expected = table.records();
        // Only a stable sort will do, since records with equal keys must stay in table order.
        std::ranges::stable_sort(expected, {}, keyOf);
        ASSERT_EQ(positionsOf(order.records()), positionsOf(expected)) << "round " << round;
    }
}

}  // namespace
}  // namespace ezu
