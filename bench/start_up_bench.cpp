#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "app/start_up.h"
#include "app/windows/sign_in_form.h"
#include "platform/report/windows/printer_output.h"
#include "platform/ui/windows/screen_dialogs.h"
#include "target.h"

namespace ezu {
namespace {

using namespace std::chrono_literals;

/// Closes the sign-in window as soon as it waits.
struct Impatient : ScreenDialogs {
    void waitUntil(const std::function<bool()>&) override {}
};

void startToSignIn(benchmark::State& state) {
    const QTemporaryDir folder;
    admin::createSample(folder.path(), Edition::Fund, {.organisations = 170, .periods = 40});
    for (auto _ : state) {
        Impatient ui;
        PrinterOutput printer;
        Session session(Edition::Fund, folder.path(), ui, printer);
        if (!startUp(session)) state.SkipWithError("the start-up failed");
        askToSignIn(session);
    }
    targetTime(state, 300ms);
}
BENCHMARK(startToSignIn)->Iterations(5);

}  // namespace
}  // namespace ezu
