/*
 * Times the load of one incoming package into a started session on a sample region. The package's
 * bytes are read once, before the loop. With the clock stopped, each pass puts the file back and
 * empties the submission it fills, so that every load meets the same work.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "db/form14_fields.h"
#include "db/submissions.h"
#include "exchange/exchange.h"
#include "platform/files/files.h"
#include "target.h"

namespace ezu {
namespace {

/// With 6,800 records in each store.
void loadPackage(benchmark::State& state) {
    targetTime(state, std::chrono::milliseconds(50));
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {170, 40});
    admin::Unattended nobody;
    Session session(Edition::Fund, root.path(), nobody, nobody);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");

    const QString incoming = session.dataPath("INP");
    const QString path = pathIn(incoming, listFiles(incoming, "F14R*").first());
    const QByteArray package = readFile(path);
    session.db.prom_f14.first().set("per6", path);
    for (auto _ : state) {
        state.PauseTiming();
        // Written from the bytes kept in memory, so a pass does not depend on what the load before
        // it did to the file.
        writeFile(path, package);
        // Or the load would find nothing to change.
        findSubmission(session.db.med14_s, SubmissionKey::of(session.db.f14_lpu.first())).clear(form14::lines());
        // Committed before the clock resumes, or the load would be charged for writing the cleared
        // lines.
        session.storage.commit();
        state.ResumeTiming();
        exchange::loadPackage(session);
    }
}
BENCHMARK(loadPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu
