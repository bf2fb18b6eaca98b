// Layouts made to work without end, on the sample region: each must give its print, its box, or the progress box of
// its print, whose «Отмена» is then pressed, in time, and within the memory that the program may take.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "admin/sample/sample.h"
#include "admin/unattended.h"
#include "app/report_sources.h"
#include "app/start_up.h"
#include "platform/files/files.h"
#include "platform/report/layout.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/pdf.h"
#include "platform/text/failure.h"
#include "protocols/protocols.h"
#include "target.h"

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ezu {
namespace {

QString describe(const Document& document) {
    return QString("%1 characters").arg(document.html.size());
}

/// Presses «Отмена» as soon as the progress box of a print shows, and notes when that was.
class Canceller {
public:
    Canceller() { sinceStart_.start(); }

    ProgressWatch watch() {
        return [this](QWidget& box, const QString&) {
            if (shownAfter) return;
            shownAfter = sinceStart_.elapsed();
            if (cancels) QTimer::singleShot(0, &box, [&box] { box.findChild<QAbstractButton*>("cancel")->click(); });
        };
    }

    bool cancels = true;
    /// Milliseconds.
    std::optional<qint64> shownAfter;

private:
    QElapsedTimer sinceStart_;
};

/// A layout, with the partials that it calls.
struct Crafted {
    QString layout;
    std::map<QString, QString> partials;
};

/// `count` partials, each of which prints the next one with `call`, where `{{next}}` stands for the next one's name.
Crafted chainOfPartials(int count, const QString& call, const QString& last = "x") {
    Crafted crafted{QString(call).replace("next", "p1")};
    for (int i = 1; i <= count; ++i) {
        crafted.partials["p" + QString::number(i)] =
            i == count ? last : QString(call).replace("next", "p" + QString::number(i + 1));
    }
    return crafted;
}

QString nested(int depth, const QString& section, const QString& text) {
    return ("{{#" + section + "}}").repeated(depth) + text + ("{{/" + section + "}}").repeated(depth);
}

/// Sections over every row, each holding its text in a section named for a field and `blank`.
QString withinAName(int depth, const QString& blank) {
    const QString field = "lpu_cod" + blank;
    return QString("{{#med14_s}}{{#" + field + "}}").repeated(depth) + QString(1'000, 'x') +
           QString("{{/" + field + "}}{{/med14_s}}").repeated(depth);
}

/// A list of one column with `levels` headings, of which all but the last are shared with a second column.
QString deepHeadings(int levels) {
    QStringList upper;
    for (int i = 0; i < levels - 1; ++i) upper << "h" + QString::number(i);
    const QString shared = upper.join(" / ");
    return "{{#list}}\n@rows med14_s\n" + shared + " / код | lpu_cod\n" + shared + " / год | god_0\n{{/list}}";
}

const std::map<QString, Crafted> crafted{
    {"partialsPrintingTheNextTwice20", chainOfPartials(20, "{{#next}}x{{/next}}{{#next}}x{{/next}}")},
    {"partialsPrintingTheNextTwice22", chainOfPartials(22, "{{#next}}x{{/next}}{{#next}}x{{/next}}")},
    {"partialsCallingTheNextTwice22", chainOfPartials(22, "{{>next}}{{>next}}")},
    {"partialsWithinPartials40", chainOfPartials(39, "{{>next}}" + QString(6'000, 'x'))},
    {"blankPartialCalledOften", {QString("{{> blanks}}").repeated(60), {{"blanks", QString(" x").repeated(120'000)}}}},
    {"blankPartialsWithinPartials40", chainOfPartials(39, "{{>next}}" + QString(" x").repeated(120'000))},
    {"contentRepeated",
     {"{{#repeat}}" + QString(200'000, 'x') + "{{/repeat}}", {{"repeat", QString("$content").repeated(31'000)}}}},
    {"firstPartRepeated",
     {"{{#repeat}}" + QString(200'000, 'x') + "|y{{/repeat}}", {{"repeat", QString("$1").repeated(120'000)}}}},
    {"contentExpandedTwiceADeep", chainOfPartials(30, "{{#next}}$content$content{{/next}}", "$content$content")},
    {"nameEndingInANoBreakSpace", {withinAName(7, "\u00a0"), {}}},
    {"nameEndingInAnEmSpace", {withinAName(7, "\u2003"), {}}},
    {"nameEndingInAnIdeographicSpace", {withinAName(7, "\u3000"), {}}},
    {"nameBetweenTabs", {nested(7, "\tmed14_s\t", QString(1'000, 'x')), {}}},
    {"headings7500InASection", {nested(1, "med14_s", deepHeadings(7'500)), {}}},
    {"headings2000", {deepHeadings(2'000), {}}},
    {"denseTags", {nested(5, "med14_s", QString("{{lpu_cod}}").repeated(100)), {}}},
    {"denseRows", {nested(3, "med14_s", QString("<tr><td>{{lpu_cod}}</td><td>{{god_0}}</td></tr>").repeated(4)), {}}},
    {"summedRows", {nested(3, "med14_s", "{{med14_s.total.staz_3}}"), {}}},
    // Within the count of filling in, but one paragraph far too long to print.
    {"aLongPrintWithinTheLimit", {nested(3, "med14_s", QString(1'500, 'x')), {}}},
    {"blanksInPasses", {nested(4, "med14_s", QString(" \n").repeated(500)), {}}},
    {"countsOfRows", {nested(4, "med14_s", "{{med14_s.count}}{{f14_lpu.count}}"), {}}},
    // Mustache reads a partial's print again, which once made a piece of every blank of it.
    {"partialPrintingBlanks", {"{{> blanks}}", {{"blanks", nested(2, "st_nr_s", QString("a ").repeated(110))}}}},
    // Each tag's answer, every row of the table, was once held until the whole layout was filled in.
    {"tablesNamedByTags", {QString("{{st_nr_s}}").repeated(22'000), {}}},
    // Mustache changes the delimiters within three braces as within two.
    {"delimitersChangedWithinThreeBraces",
     {"{{{=<% %>=}}}<%#st_nr_s%><%#st_nr_s%>" + QString(10'000, 'x') + "<%/st_nr_s%><%/st_nr_s%>", {}}},
    // Mustache compares a delimiter of 50 000 letters at each character that follows it.
    {"longDelimitersInAPartialCalledOften",
     {QString("{{> long}}").repeated(6),
      {{"long", "{{=" + QString(50'000, 'a') + " b=}}" + (QString(49'999, 'a') + "c").repeated(3)}}}},
    // The same just within the count, filled in once.
    {"longDelimitersWithinTheCount",
     {"{{=" + QString(44'000, 'a') + " b=}}" + (QString(43'999, 'a') + "c").repeated(3), {}}},
    // A parameter is sought in each of 722 sections around it before it is found.
    {"lookUpsWithinDeepSections", chainOfPartials(38, nested(19, "med14_s.total", "{{>next}}"),
                                                  nested(2, "st_nr_s", QString("{{organisation}}").repeated(40)))},
    // What a layout gives is short to fill in but long for Qt to read, lay out and print: one paragraph without end,
    // cells by the hundred thousand, tables within tables. Laid out apart from the windows, they are cancelled.
    {"aParagraphWithoutEnd",
     {nested(3, "med14_s", "{{> words}}"), {{"words", "{{lpu_cod}} " + QString("слово ").repeated(50)}}}},
    {"emptyCells",
     {"<table>" + nested(3, "med14_s", "{{> cells}}") + "</table>",
      {{"cells", "<tr>" + QString("<td></td>").repeated(30) + "</tr>"}}}},
    // Each change of format is a piece of text of its own to Qt, and each paragraph a layout: both cost far more than
    // their characters.
    {"inlineFormatting", {nested(3, "med14_s", "<p>" + QString("<b>{{lpu_cod}}</b> ").repeated(9) + "</p>"), {}}},
    {"styledSpans",
     {nested(3, "med14_s", "<p>" + QString("<span style=\"color: red\">{{lpu_cod}}</span> ").repeated(7) + "</p>"),
      {}}},
    {"shortParagraphs", {nested(3, "med14_s", QString("<p>{{lpu_cod}}</p>").repeated(12)), {}}},
    // Work that the text hides: tag names after a blank, a cell across thousands of columns above a row that Qt
    // fills up to as many, line ends that `<pre>` keeps, paragraph separators, a style sheet of many rules.
    {"tablesWithinTablesNamedAfterBlanks",
     {nested(2, "med14_s", "{{> tables}}"),
      {{"tables", QString("< table>< tr>< td>").repeated(12) + "x" + QString("</td></tr></table>").repeated(12)}}}},
    {"cellsAcrossManyColumns",
     {nested(2, "med14_s", R"(<table><tr><td colspan="3000">x</td></tr><tr><td>y</td></tr></table>)"), {}}},
    {"preformattedLines", {nested(3, "med14_s", "<pre>" + QString("\n").repeated(150) + "</pre>"), {}}},
    {"paragraphSeparators", {nested(2, "med14_s", "<p>" + QString("a&#8233;").repeated(600) + "</p>"), {}}},
    {"styleSheetOfManyRules",
     {"<style>" + QString("p.c { color: red }\n").repeated(10'000) + "</style>" +
          nested(2, "med14_s", QString("<p>x</p>").repeated(150)),
      {}}},
    {"tablesWithinTables",
     {nested(2, "med14_s", "{{> tables}}"),
      {{"tables", QString("<table><tr><td>").repeated(12) + "x" + QString("</td></tr></table>").repeated(12)}}}},
};

/// Since the last `restartPeak`, of the whole program.
qint64 peakMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

void restartPeak() {
#ifdef __GLIBC__
    // What an earlier case freed would otherwise stay with the program and hide what this one takes.
    malloc_trim(0);
#endif
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

class RunawayLayouts {
public:
    RunawayLayouts() : session(Edition::Fund, root.path(), nobody, nobody) {
        admin::createSample(root.path(), Edition::Fund, {});
        isStarted = startUp(session);
    }

    /// The box, or the document.
    QString fill(const QString& name) {
        const QString folder = reportSources(session).layoutFolder;
        for (const auto& [partial, text] : crafted.at(name).partials) {
            writeFile(pathIn(folder, "partials/" + partial + ".html"), text.toUtf8());
        }
        writeFile(pathIn(folder, "crafted.html"), crafted.at(name).layout.toUtf8());
        try {
            document = fillLayout({"crafted"}, reportSources(session));
            return describe(document);
        } catch (const Failure& failure) {
            document = {};
            return "box: " + failure.text().section(": ", 1).section('\n', 0, 0).left(52);
        }
    }

    Document document;
    QTemporaryDir root;
    admin::Unattended nobody;
    Session session;
    bool isStarted = false;
};

RunawayLayouts& sample() {
    static RunawayLayouts made;
    return made;
}

/// From the layout to its print in a PDF file, or to its box.
void runawayLayouts(benchmark::State& state, const QString& name) {
    targetTime(state, std::chrono::seconds(2));
    if (!sample().isStarted) return state.SkipWithError("the sample does not start");
    QString outcome;
    qint64 peak = 0;
    for (auto _ : state) {
        restartPeak();
        const qint64 before = peakMegabytes();
        outcome = sample().fill(name);
        Canceller canceller;
        try {
            if (!sample().document.html.isEmpty() &&
                !writePdf({sample().document}, sample().root.filePath("crafted.pdf"), canceller.watch())) {
                outcome += ", cancelled";
            }
        } catch (const Failure& failure) {
            outcome = "box: " + failure.text().section(": ", 1).left(52);
        }
        peak = std::max(peak, peakMegabytes() - before);
    }
    targetMemory(state, 300, double(peak));
    state.SetLabel(outcome.toStdString());
}

/// Keeps the documents that the program would show.
class KeptOutput : public admin::Unattended {
public:
    void preview(Printing&, const Document& document, const std::function<bool()>&) override {
        shown.push_back(document);
    }

    std::vector<Document> shown;
};

/// The largest report that the program ships, the protocol of normatives for each organisation of the fund, on a
/// region of 400: from the button to its print in a PDF file. Laid out in the windows' own thread, with nothing to
/// show meanwhile, it took 9.0 s; apart from them it may take a tenth more, and its progress box shows within half a
/// second.
void largestShippedReport(benchmark::State& state) {
    targetTime(state, Seconds(9.9));
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund, {400, 2});
    KeptOutput output;
    Session session(Edition::Fund, root.path(), output, output);
    if (!startUp(session)) return state.SkipWithError("the sample does not start");
    qint64 peak = 0;
    qint64 boxAfter = -1;
    for (auto _ : state) {
        restartPeak();
        const qint64 before = peakMegabytes();
        output.shown.clear();
        protocols::showNormatives(session);
        Canceller watch;
        watch.cancels = false;
        writePdf(output.shown, root.filePath("protocol.pdf"), watch.watch());
        boxAfter = watch.shownAfter.value_or(-1);
        peak = std::max(peak, peakMegabytes() - before);
    }
    targetMemory(state, 300, double(peak));
    if (!output.shown.empty()) {
        state.SetLabel(
            QString("%1, progress box after %2 ms").arg(describe(output.shown.front())).arg(boxAfter).toStdString());
    }
}
BENCHMARK(largestShippedReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const bool registered = [] {
    for (const auto& [name, layout] : crafted) {
        benchmark::RegisterBenchmark(("runawayLayouts/" + name).toStdString().c_str(), runawayLayouts, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return true;
}();

}  // namespace
}  // namespace ezu
