#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/start_up.h"
#include "panels/store_sums.h"
#include "platform/files/files.h"
#include "platform/report/layout.h"
#include "target.h"

namespace ezu {
namespace {

using namespace std::chrono_literals;

/// A layout that would print without end gives its box within this, as any layout does its print.
constexpr auto longestRefusal = 2s;

/// Whether the work ends in a box that names the layout.
bool refused(const std::function<void()>& work, const QString& layout) {
    try {
        work();
    } catch (const Failure& failure) {
        return failure.text().contains(layout);
    }
    return false;
}

QString nested(int depth, const QString& text) {
    return QString("{{#pay}}").repeated(depth) + text + QString("{{/pay}}").repeated(depth);
}

/// Layouts of a few lines that would print gigabytes over a table of three rows, or sum 12 000 rows for each of them.
const QString runawayLayouts[] = {
    nested(20, "x"),
    nested(12, QString(1000, 'x')),
    QString("{{> long}}").repeated(20'000),
    nested(6, "{{^none}}" + QString(200'000, 'x') + "{{/none}}"),
    nested(7, "{{quotes}}"),
    "{{#many}}{{many.total.sum}} {{/many}}",
};

void refusedLayout(benchmark::State& state) {
    targetTime(state, longestRefusal);
    const QTemporaryDir folder;
    makeFolder(folder.filePath("partials"));
    writeFile(folder.filePath("partials/long.html"), QString(200'000, 'x').toUtf8());
    writeFile(folder.filePath("runaway.html"), runawayLayouts[state.range(0)].toUtf8());
    Table pay(Schema().number("sum", 15, 2));
    for (int i = 0; i < 3; ++i) pay.append().set("sum", Decimal(i));
    Table many(pay.schema());
    for (int i = 0; i < 12'000; ++i) many.append().set("sum", Decimal(i));
    const Table none(pay.schema());
    const std::map<QString, const Table*> tables{{"pay", &pay}, {"many", &many}, {"none", &none}};
    const ReportSources sources{folder.path(),
                                [&](const QString& name) {
                                    const auto found = tables.find(name);
                                    return found == tables.end() ? nullptr : found->second;
                                },
                                [] {
                                    return std::map<QString, Value>{{"quotes", QString(20'000, '"')}};
                                }};
    for (auto _ : state) {
        if (!refused([&] { fillLayout({"runaway"}, sources); }, "runaway.html")) state.SkipWithError("not refused");
    }
}
BENCHMARK(refusedLayout)->DenseRange(0, std::size(runawayLayouts) - 1)->ArgName("layout")->Iterations(1)->UseRealTime();

/// The fund's store previewed through a layout that nests its table in itself twenty times.
void refusedStoreReport(benchmark::State& state) {
    targetTime(state, longestRefusal);
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    admin::Unattended nobody;
    Session session(Edition::Fund, root.path(), nobody, nobody);
    if (!startUp(session)) state.SkipWithError("the start-up failed");
    writeFile(session.root.path(layoutFolder) + "/prot_ns_sbod_0.html",
              (QString("{{#med14_s}}").repeated(20) + "{{lpu_cod}} " + QString("{{/med14_s}}").repeated(20)).toUtf8());
    for (auto _ : state) {
        if (!refused([&] { panels::previewStore(session); }, "prot_ns_sbod_0.html")) state.SkipWithError("not refused");
    }
}
BENCHMARK(refusedStoreReport)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace ezu
