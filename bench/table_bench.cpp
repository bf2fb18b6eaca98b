/*
 * Times the table layer: opening, seeking, saving, summing and changing keys under an index.
 * Tables are filled with generated codes that can be computed again from the row number, so
 * look-ups need no stored list of what was written. Some targets are plain times; others are
 * ratios to a baseline measured in the same run, which makes them depend less on the machine.
 */
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/table/storage.h"
#include "target.h"

namespace ezu {
namespace {

using namespace std::chrono_literals;

constexpr int submissions = 6'800;
constexpr int manyRows = 200'000;

FieldList figureFields(int count) {
    FieldList fields;
    for (int number = 1; number <= count; ++number) fields.emplace_back("staz_" + std::to_string(number));
    return fields;
}

// The two text fields come on top of `figures`, so 198 figures make 200 fields.
Schema schemaWith(int figures) {
    return Schema().text("n4", 6).text("period", 4).numbers(figureFields(figures), 15, 2);
}

/// Distinct for each row, and in no order.
QString codeOf(int row) {
    // The modulus is prime, so rows below it get distinct codes of at most six digits, the width
    // of `n4`. Row 127 gives 1,005,713 - 999,983 = 5730. The product needs 64 bits: row 399,999
    // passes the range of `int`.
    return QString::number(row * 7919LL % 999'983);
}

void fill(Table& table, int rows) {
    for (int row = 0; row < rows; ++row) {
        const Record record = table.append();
        record.set("n4", codeOf(row));
        record.set("period", "1407");
        record.set("staz_1", row);
    }
}

/// A committed table of 200 fields in a database of its own.
struct WideTable {
    explicit WideTable(int rows) {
        storage.acquire(folder.path());
        table = storage.create(path, schemaWith(198));
        fill(table, rows);
        storage.commit();
    }

    // Changes one figure in the middle record, so a commit has a single changed record to save.
    void saveOneRecord() {
        table.at(table.size() / 2).add("staz_7", 1);
        storage.commit();
    }

    QTemporaryDir folder;
    // Initialised from `folder`, which must therefore stay declared above it.
    QString path = folder.filePath("wide.dbf");
    Storage storage;
    Table table;
};

/// Baseline: a plain read of the file.
void tableOpenAndIndex(benchmark::State& state) {
    const WideTable wide(submissions);
    const Seconds plainRead = meanTime(50, [&] {
        QFile file(wide.path);
        if (file.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(file.readAll());
    });
    // A new `Storage` in each pass, so that the opening and the ordering are paid for every time.
    for (auto _ : state) benchmark::DoNotOptimize(Storage().open(wide.path).by({"n4", "period"}).first());
    targetRatio(state, 3, plainRead);
}
BENCHMARK(tableOpenAndIndex);

void tableSeek(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    Table table(schemaWith(1));
    fill(table, rows);
    const Order order = table.by({"n4", "period"});
    std::vector<Key> keys;
    // Made before the loop, to keep the building of keys out of the timed seeks.
    for (int row = 0; row < rows; ++row) keys.push_back({codeOf(row), "1407"});
    size_t turn = 0;
    for (auto _ : state) benchmark::DoNotOptimize(order.find(keys[turn++ % keys.size()]).position());
    // The same limit for 6,800 and 200,000 rows, so a seek that scanned the table would show in
    // the larger case.
    targetTime(state, 2us);
}
BENCHMARK(tableSeek)->Arg(submissions)->Arg(manyRows);

/// Baseline: the same in a table 100 times smaller. The margin is for the disk's own unevenness.
void tableSaveOneRecord(benchmark::State& state) {
    WideTable small(submissions / 100);
    WideTable large(submissions);
    const Seconds inSmallTable = meanTime(300, [&] { small.saveOneRecord(); });
    for (auto _ : state) large.saveOneRecord();
    targetRatio(state, 1.5, inSmallTable);
}
BENCHMARK(tableSaveOneRecord)->Iterations(300);

void tableSumOf198Fields(benchmark::State& state) {
    const WideTable wide(1);
    const FieldList fields = figureFields(198);
    const Record record = wide.table.first();
    for (auto _ : state) benchmark::DoNotOptimize(record.sum(fields));
    targetTime(state, 20us);
}
BENCHMARK(tableSumOf198Fields);

/// A look-up stands between any two changes, so the index cannot put its work off.
void tableAppendAndRekeyUnderIndex(benchmark::State& state) {
    for (auto _ : state) {
        Table table(schemaWith(1));
        // Taken while the table is empty, so the order has to follow each append and each change
        // of key.
        const Order order = table.by({"n4"});
        for (int row = 0; row < state.range(); ++row) {
            if (!order.find({codeOf(row)})) table.append().set("n4", codeOf(row));
        }
        // The new codes belong to rows 200,000 to 399,999, still below the modulus, so they meet
        // no code already in the table.
        for (int row = 0; row < state.range(); ++row) order.find({codeOf(row)}).set("n4", codeOf(manyRows + row));
    }
    targetTime(state, 2s);
}
BENCHMARK(tableAppendAndRekeyUnderIndex)->Arg(manyRows);

}  // namespace
}  // namespace ezu
