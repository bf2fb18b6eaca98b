/*
 * Times a regional statement made from a generated file. The organisations and the file's rows
 * share one code function, so each row belongs to a listed organisation. Generating and writing
 * happen before the loop; reading and filling are timed.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/unattended.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "statistics/normative_statement.h"
#include "target.h"

namespace ezu {
namespace {

/// From reading an unsorted file of 200,000 rows and 99 organisations to the finished statement.
void regionalStatement(benchmark::State& state) {
    targetTime(state, std::chrono::seconds(1));
    constexpr int organisationCount = 99;
    // Codes run from "01" to "99" and start again: row 98 gives "99" and row 99 gives "01".
    const auto codeOf = [](int row) { return QString::number(row % organisationCount + 1).rightJustified(2, '0'); };
    Table organisations(schemas::f14_f_lpu());
    for (int i = 0; i < organisationCount; ++i) addRow(organisations, {{"lpu_cod", codeOf(i)}});
    Table file(schemas::nr());
    for (int i = 0; i < 200'000; ++i) {
        // The department rises by one every 99 rows, from 100 to 399, and then starts over. The
        // category cycles through a blank and two letters: row 5 takes the third character, row 6
        // the first.
        addRow(file, {{"n4", codeOf(i)},
                      {"otd_cod", QString::number(100 + i / organisationCount % 300)},
                      {"kateg", QString(" ВД").mid(i % 7 % 3, 1)},
                      {"norm", i},
                      {"prinito", i}});
    }
    const QTemporaryDir folder;
    file.write(folder.filePath("NR.DBF"));

    admin::Unattended nobody;
    for (auto _ : state) {
        const Table input = Table::read(folder.filePath("NR.DBF"));
        // A new statement for each pass, so that none adds to the rows of the last.
        Table statement(schemas::nr_00());
        statistics::fillRegionalStatement(statement, statistics::rowsFrom(input, "01"), organisations, nobody);
    }
}
BENCHMARK(regionalStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu
