/*
 * Times the rebuilding of planned volumes from a statistics table enlarged to a set number of
 * rows. The sample's own table is grown, written back to its file and then left to
 * `rebuildVolumes`, which gets only the session and the rules.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "normatives/volume_build.h"
#include "target.h"

namespace ezu {
namespace {

/// The statistics of 170 organisations, repeated to the wanted number of rows. The target grows with them.
void buildPlannedVolumes(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // 200,000 rows are allowed 1 s and 400,000 rows 2 s.
    targetTime(state, Seconds(1) * rows / 200'000);
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {170, 1});
    admin::Unattended nobody;
    Session session(Edition::Fund, root.path(), nobody, nobody);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");

    Table statistics = session.readTable(session.root.path(session.db.prom_f14.first().trimmed("per_2")));
    // Copies rows from the front while the table grows, going on into the copies themselves, so a
    // single row is enough to start from.
    for (int position = 0; statistics.size() < rows; ++position) statistics.append(statistics.at(position));
    statistics.write(statistics.path());

    const auto rules = normatives::builds::forLoadForm(normatives::builds::st_nr_zag_tfoms());
    for (auto _ : state) normatives::rebuildVolumes(session, rules);
}
BENCHMARK(buildPlannedVolumes)->Arg(200'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu
