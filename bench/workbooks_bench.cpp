#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "db/form14_fields.h"
#include "db/submissions.h"
#include "target.h"
#include "workbooks/exports.h"
#include "workbooks/imports.h"
#include "workbooks/workbook_files.h"

namespace ezu {
namespace {

/// With 6,800 records in each store.
void exchangeWorkbook(benchmark::State& state, void (*action)(Session&)) {
    targetTime(state, std::chrono::milliseconds(50));
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {170, 40});
    admin::Unattended nobody;
    Session session(Edition::Fund, root.path(), nobody, nobody);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");

    session.dogcod_a = session.db.f14_lpu.first().text("lpu_cod");
    const SubmissionKey loaded{workbooks::intermediateCode, workbooks::fixedTemplate.period};
    for (auto _ : state) {
        state.PauseTiming();
        // Or an import would find nothing to change.
        findOrAddSubmission(session.db.med14_s, loaded).record.clear(form14::lines());
        session.storage.commit();
        state.ResumeTiming();
        action(session);
    }
}
BENCHMARK_CAPTURE(exchangeWorkbook, export, workbooks::exportPickedOrganisation)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exchangeWorkbook, import, workbooks::importFixedTemplate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace ezu
