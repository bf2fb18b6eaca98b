#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "f14form/windows/entry_form.h"
#include "target.h"

namespace ezu {
namespace {

/// Lets a form be laid out and painted, and leaves it.
class Glance : public admin::Unattended {
public:
    void waitUntil(const std::function<bool()>&) override { QApplication::processEvents(); }
};

/// The largest variant, from nothing to the screen and closed again, in a region of 170 organisations.
void openEntryForm(benchmark::State& state) {
    targetTime(state, std::chrono::milliseconds(200));
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {170, 1});
    Glance user;
    Session session(Edition::Fund, root.path(), user, user);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");

    session.werty = 1;
    session.lpucod = session.db.f14_med.append(session.db.med14_s.first()).text("lpu_cod");
    for (auto _ : state) f14form::openEntryForm(session, f14form::EntryForm::form25_n);
}
BENCHMARK(openEntryForm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ezu
