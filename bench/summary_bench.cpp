/*
 * Times the regional calculation on a usual region, and on one ten times as large relative to the
 * usual one. Both use `Fund`, which owns the sample folder and the session started on it.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <optional>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "summary/regional_calculation.h"
#include "target.h"

namespace ezu {
namespace {

/// The fund edition, started on a sample region of 40 periods.
struct Fund {
    explicit Fund(int organisations) {
        admin::createSample(root.path(), Edition::Fund, {organisations, 40});
        // Built only now, as the folder must hold the sample before a session opens it.
        session.emplace(Edition::Fund, root.path(), nobody, nobody);
        startUp(*session);
    }

    void calculate() { summary::calculateRegion(*session); }

    QTemporaryDir root;
    admin::Unattended nobody;
    // Declared last and so destroyed first, while the folder and `nobody` still exist.
    std::optional<Session> session;
};

void regionalCalculation(benchmark::State& state) {
    targetTime(state, std::chrono::milliseconds(100));
    Fund fund(170);
    for (auto _ : state) fund.calculate();
}
BENCHMARK(regionalCalculation)->Iterations(5)->UseRealTime();

void regionalCalculationOfTenTimesAsMany(benchmark::State& state) {
    Fund usual(170), large(1700);
    // Ten times the organisations may take twelve times as long, a fifth more than linear growth.
    targetRatio(state, 12, meanTime(5, [&] { usual.calculate(); }));
    for (auto _ : state) large.calculate();
}
BENCHMARK(regionalCalculationOfTenTimesAsMany)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace ezu
