#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "app/start_up.h"
#include "app/windows/sign_in_form.h"
#include "platform/files/files.h"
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

/// What a start spends in looking for the temporaries of cut-short writes, in a database folder whose archive of
/// loaded packages has grown to 20 000 files, reached through a link as an exchange folder on another disk is.
void cutShortWritesInALargeFolder(benchmark::State& state) {
    const QTemporaryDir folder;
    const QDir root(folder.path());
    admin::createSample(root.filePath("db"), Edition::Fund, {.organisations = 170, .periods = 4});
    root.mkpath("exchange/ARX");
    for (int i = 0; i < 20'000; ++i) {
        QFile package(root.filePath(QString("exchange/ARX/F14R%1_00.ZIP").arg(i, 5, 10, QChar('0'))));
        if (!package.open(QIODevice::WriteOnly)) return state.SkipWithError("no room for the archive");
    }
    const QString database = root.filePath("db/bd_f14");
    QDir(database + "/INP").removeRecursively();
    if (!QFile::link(root.filePath("exchange"), database + "/INP")) return state.SkipWithError("no link");
    for (auto _ : state) removeCutShortWrites(database);
    targetTime(state, 100ms);
}
BENCHMARK(cutShortWritesInALargeFolder)->Iterations(10);

}  // namespace
}  // namespace ezu
