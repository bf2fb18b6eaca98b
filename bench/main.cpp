/*
 * Runs the registered benchmarks and turns their results into a table and an exit code. Limits
 * arrive as named counters on each run, and `TargetReporter` picks the comparison by which
 * counters it finds. Its verdicts gather in one flag, which `main` reads after the last run.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <iostream>
#include <vector>

namespace {

// Picks the unit by size: 0.0005 gives "500.00 us", 0.05 gives "50.00 ms" and 2 gives "2.00 s".
QString timeText(double seconds) {
    if (seconds < 1e-3) return QString::number(seconds * 1e6, 'f', 2) + " us";
    return seconds < 1 ? QString::number(seconds * 1e3, 'f', 2) + " ms" : QString::number(seconds, 'f', 2) + " s";
}

/// One line a benchmark: its figure, the target that it states (see target.h) and whether that is met.
class TargetReporter : public benchmark::BenchmarkReporter {
public:
    // Returning false here would make the library skip the benchmarks.
    bool ReportContext(const Context&) override {
        printLine("benchmark", "figure", "target", "");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) report(run);
    }

    bool allMet() const { return allMet_; }

private:
    // The order of the cases matters: a run with a memory limit has a time limit too, and would be
    // judged by time alone if that were asked first.
    void report(const Run& run) {
        const QString name = QString::fromStdString(run.run_name.function_name + " " + run.run_name.args);
        // The accumulated time covers all iterations, so this is the mean of one. A failed run may
        // have none, but its case does not use the figure.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        if (run.error_occurred) {
            judge(name, QString::fromStdString(run.error_message), "", false);
        } else if (run.counters.contains("memoryLimit")) {
            const double limit = run.counters.at("timeLimit"), memoryLimit = run.counters.at("memoryLimit");
            const double taken = run.counters.at("memoryTaken");
            const QString label = QString::fromStdString(run.report_label);
            judge(name + " (" + label + ")", QString("%1, %2 MB").arg(timeText(seconds)).arg(taken),
                  QString(" %1, %2 MB").arg(timeText(limit)).arg(memoryLimit),
                  seconds <= limit && taken <= memoryLimit);
        } else if (run.counters.contains("timeLimit")) {
            const double limit = run.counters.at("timeLimit");
            judge(name, timeText(seconds), timeText(limit), seconds <= limit);
        } else if (run.counters.contains("ratioLimit")) {
            const double limit = run.counters.at("ratioLimit");
            // With a baseline of 0.02 s, a run of 0.23 s gives 11.50 and meets a limit of 12.
            const double ratio = seconds / run.counters.at("baseline");
            const QString figure = QString("%1, %2 x baseline").arg(timeText(seconds)).arg(ratio, 0, 'f', 2);
            judge(name, figure, QString("%1 x").arg(limit), ratio <= limit);
        } else {
            // Without a limit there is nothing to judge, so the exit code is not affected.
            printLine(name, timeText(seconds), "", "");
        }
    }

    void judge(const QString& name, const QString& figure, const QString& target, bool met) {
        // One miss keeps this false for the rest of the program, whatever follows.
        allMet_ = allMet_ && met;
        printLine(name, figure, target, met ? "met" : "MISSED");
    }

    static void printLine(const QString& name, const QString& figure, const QString& target, const QString& verdict) {
        // Padding does not cut: a name over 44 characters shifts the columns after it.
        const QString line = name.leftJustified(44) + figure.rightJustified(30) + target.rightJustified(12);
        std::cout << (line + "  " + verdict).toStdString() << std::endl;
    }

    bool allMet_ = true;
};

}  // namespace

int main(int argc, char** argv) {
    // Must precede the `QApplication`, which chooses its platform as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // the offscreen platform is talkative
    // Takes the library's own flags out of the arguments before Qt sees them.
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.allMet() ? 0 : 1;
}
