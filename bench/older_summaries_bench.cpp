/*
 * Times several older ways of summarising a region under one shared target. `olderSummary`
 * prepares a sample session and calls the action it is given in the loop; each capture at the end
 * supplies one such action. Summaries that need arguments or an identity are wrapped in functions
 * that take only the session.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "summary/earlier_calculation.h"
#include "summary/four_section_summaries.h"
#include "summary/group_summaries.h"
#include "target.h"

namespace ezu::summary {
namespace {

/// In a region of 170 organisations, with the commit and without the boxes and the review form.
void olderSummary(benchmark::State& state, const Action& summarise) {
    targetTime(state, std::chrono::milliseconds(100));
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {170, 2});
    admin::Unattended nobody;
    Session session(Edition::Fund, root.path(), nobody, nobody);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");

    // Set once for all passes, before the first summary runs.
    session.kod0 = session.settings.fundCode();
    for (auto _ : state) summarise(session);
}

// Fixes the department, so that the call fits the one-argument form that `olderSummary` expects.
void railway(Session& session) {
    summariseDepartment(session, railwayHospitals);
}

void rural(Session& session) {
    // A named object, so that it lasts until the summary has returned; a temporary would end on
    // this line.
    const BorrowedIdentity identity(session);
    summariseGroup(session, ruralOrganisations);
}

BENCHMARK_CAPTURE(olderSummary, all, summariseAllOrganisations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(olderSummary, railway, railway)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(olderSummary, rural, rural)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(olderSummary, earlier, calculateRegionTheEarlierWay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(olderSummary, of2011, calculateRegionAsIn2011)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu::summary
