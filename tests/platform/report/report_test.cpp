#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/files/files.h"
#include "platform/report/layout.h"
#include "platform/report/windows/pdf.h"
#include "platform/report/windows/printer_output.h"
#include "platform/ui/windows/screen_dialogs.h"
#include "support/recording.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Not;

class Layouts : public testing::Test {
protected:
    Layouts() {
        const QString shipped = EZU_LAYOUT_FOLDER "/partials";
        makeFolder(folder.filePath("partials"));
        for (const QString& name : listFiles(shipped, "*.html")) {
            copyFile(pathIn(shipped, name), folder.filePath("partials/" + name));
        }
        addPayment("01", "Больница <№1> & {{K}}", 1234567.5_d);
        addPayment("01", "Поликлиника", -567.5_d);
        addPayment("02", "", 0);
    }

    void addPayment(const QString& code, const QString& name, const Decimal& sum) {
        const Record row = payments.append();
        row.set("code", code);
        row.set("name", name);
        row.set("sum", sum);
    }

    Document fill(const QString& layout, Report report = {}) {
        report.layout = "sample";
        writeFile(folder.filePath("sample.html"), layout.toUtf8());
        return fillLayout(report, sources);
    }

    QStringList printedPages(const std::vector<Document>& documents) {
        const QString path = folder.filePath("sample.pdf");
        writePdf(documents, path);
        QStringList pages = runTool("pdftotext", {"-layout", path, "-"}).split('\f', Qt::SkipEmptyParts);
        for (QString& page : pages) page = page.simplified();
        return pages;
    }

    QTemporaryDir folder;
    Table payments{Schema().text("code", 2).text("name", 60).number("sum", 15, 2)};
    ReportSources sources{folder.path(), [this](const QString& name) { return name == "pay" ? &payments : nullptr; },
                          [] {
                              return std::map<QString, Value>{{"organisation", QString("Фонд")},
                                                              {"period_heading", QString("за 2020 год")},
                                                              {"today", QDate(2020, 7, 3)}};
                          }};
};

TEST_F(Layouts, TagsGiveFormattedValues) {
    writeFile(folder.filePath("partials/name.html"), "{{pay.name}}");
    writeFile(folder.filePath("partials/codes.html"), "{{#$content}}{{code}} {{/$content}}");
    writeFile(folder.filePath("partials/line.html"), "$1: {{$2}}");
    const std::pair<QString, QString> cases[] = {
        {"{{pay.name}}", "Больница &lt;№1&gt; &amp; {{K}}"},
        {"{{> name}}", "Больница &lt;№1&gt; &amp; &#123;&#123;K}}"},
        {"{{#codes}}pay{{/codes}}", "01 01 02"},
        {"{{#pay.total}}{{#line}}Всего | sum{{/line}}{{/pay.total}}", "Всего: 1 234 000,00"},
        {"{{today}} {{pay.count}}", "03.07.2020 3"},
        {"{{#pay}}{{row}}) {{sum}}; {{/pay}}", "1) 1 234 567,50; 2) -567,50; 3) 0,00;"},
        {"{{#pay}}[{{sum:0:blank}}]{{/pay}}", "[1 234 568][-568][]"},
        {"{{pay.total.sum:auto}} {{pay.total.sum-pay.sum+pay.count}}", "1 234 000 -564,50"},
        {"{{#pay.by.code}}{{code}}:{{group.count}}={{group.total.sum}} {{/pay.by.code}}",
         "01:2=1 234 000,00 02:1=0,00"},
        {"{{#pay}}{{#sum?}}+{{/sum?}}{{^name}}-{{/name}}{{#code=02,03}}{{row}}{{/code=02,03}}{{/pay}}", "++-3"},
    };
    for (const auto& [layout, expected] : cases) EXPECT_EQ(fill(layout).html.simplified(), expected);
    EXPECT_EQ(fill("{{=" + QString(1'000, '<') + " >=}}" + QString(1'000, '<') + "pay.count>" + QString(200'000, 'x'))
                  .html.size(),
              200'001);
}

TEST_F(Layouts, ReportBringsItsOwnRowsAndParameters) {
    const Report report{{}, {{"pay", {payments.at(1)}}, {"none", {}}}, {{"organisation", QString("ЦРБ")}}};
    EXPECT_EQ(fill("{{organisation}} {{#pay}}{{name}}{{/pay}} [{{none.name}}] {{none.total.sum}}", report).html,
              "ЦРБ Поликлиника [] 0");
}

TEST_F(Layouts, FaultsNameTheLayoutAndTheCause) {
    writeFile(folder.filePath("partials/loop.html"), "{{> loop}}");
    const std::pair<QString, QString> cases[] = {
        {"{{#pay}}{{summ}}{{/pay}}", "summ"},
        {"{{pay.total.summ}}", "summ"},
        {"{{#nothing}}x{{/nothing}}", "nothing"},
        {"{{#pay}}", "pay"},
        {"{{> absent}}", "absent"},
        {"{{> ab" + QString(QChar(0)) + "sent}}", "\"ab\\x00sent\"."},
        {"{{#pay}}{{sum:" + QString(QChar(0x1f)) + "}}{{/pay}}", "формат \"\\x1F\"."},
        {"{{> loop}}", "без конца"},
        {"{{" + QString(QChar(1)) + "}}", "\"\\x01\"."},
        // A field of a table's rows is named in the box as the layout spells it.
        {"{{#pay.by.code" + QString(QChar::Nbsp) + "}}x{{/pay.by.code" + QString(QChar::Nbsp) + "}}",
         "\"code" + QString(QChar::Nbsp) + "\"."},
        {"{{pay.total.сумма}}", "\"сумма\"."},
        {"{{#pay.by.code_of_the_payment}}x{{/pay.by.code_of_the_payment}}", "\"code_of_the_payment\"."},
        {"{{#list}}@rows pay\nСумма{{/list}}", "Сумма"},
        {QString(250'001, 'x'), "длиннее 250 000 знаков"},
        {QString("{{#pay.count?}}").repeated(21) + QString("{{/pay.count?}}").repeated(21), "глубже 20 уровней"},
        {"{{=<% %>=}}" + QString("<%#pay.count?%>").repeated(21) + QString("<%/pay.count?%>").repeated(21),
         "глубже 20 уровней"},
        {"{{{=<% %>=}}}" + QString("<%#pay.count?%>").repeated(21) + QString("<%/pay.count?%>").repeated(21),
         "глубже 20 уровней"},
    };
    for (const auto& [layout, cause] : cases) {
        EXPECT_THAT(failureOf([&] { fill(layout); }).toLower(),
                    AllOf(HasText("sample.html"), HasText(cause.toLower())));
    }
    EXPECT_THAT(failureOf([&] { fillLayout({"absent"}, sources); }),
                HasText(QDir::toNativeSeparators(folder.filePath("absent.html"))));
}

TEST_F(Layouts, ALayoutThatWouldPrintWithoutEndIsRefused) {
    writeFile(folder.filePath("partials/long.html"), QString(200'000, 'x').toUtf8());
    Table many(payments.schema());
    for (int i = 0; i < 12'000; ++i) many.append().set("sum", Decimal(i));
    const Report quotes{.parameters = {{"quotes", QString(20'000, '"')}}};
    const Report tables{.tables = {{"none", {}}, {"many", many.records()}}};
    const auto nested = [](int depth, const QString& text) {
        return QString("{{#pay}}").repeated(depth) + text + QString("{{/pay}}").repeated(depth);
    };
    const QString tooLong = "50 000 000 знаков";
    const std::tuple<QString, Report, QString> cases[] = {
        // Three rows to the power of twenty passes, printing a letter in each.
        {nested(20, "x"), {}, tooLong},
        // Three rows to the power of twelve, which is 531 441 passes of 1 000 characters.
        {nested(12, QString(1000, 'x')), {}, tooLong},
        // 200 000 characters, filled in 20 000 times at once: more than a layout and its partials may hold.
        {QString("{{> long}}").repeated(20'000), {}, "250 000 знаков"},
        // An inverted section over a table without rows prints once: 729 times 200 000 characters.
        {nested(6, "{{^none}}" + QString(200'000, 'x') + "{{/none}}"), tables, tooLong},
        // A quote prints as six characters: 2 187 times 120 000.
        {nested(7, "{{quotes}}"), quotes, tooLong},
        // 12 000 rows summed for each of them, printing little.
        {"{{#many}}{{many.total.sum}} {{/many}}", tables, tooLong},
    };
    for (const auto& [layout, report, refusal] : cases) {
        EXPECT_THAT(failureOf([&] { fill(layout, report); }), AllOf(HasText("sample.html"), HasText(refusal)));
    }
}

/// Partials that call partials, a name that ends in another blank than Mustache's, look-ups and sums that print little.
TEST_F(Layouts, WorkThatPrintsLittleIsCountedAndRefused) {
    const auto chain = [&](int count, const QString& call) {
        for (int i = 1; i <= count; ++i) {
            const QString next = i == count ? "x" : QString(call).replace("next", "p" + QString::number(i + 1));
            writeFile(folder.filePath("partials/p" + QString::number(i) + ".html"), next.toUtf8());
        }
        return QString(call).replace("next", "p1");
    };
    Table many(payments.schema());
    for (int i = 0; i < 12'000; ++i) many.append().set("sum", Decimal(i));
    const Report report{.tables = {{"many", many.records()}}, .parameters = {{"n", QString()}}};
    const auto nested = [](int depth, const QString& open, const QString& text, const QString& close) {
        return open.repeated(depth) + text + close.repeated(depth);
    };
    const QString noBreak(QChar::Nbsp);
    const QString layouts[] = {
        // Two to the power of twenty partials, each printing one letter.
        chain(20, "{{#next}}x{{/next}}{{#next}}x{{/next}}"),
        chain(22, "{{>next}}{{>next}}"),
        // Mustache looks up "code" with its no-break space: 19 683 passes over 2 000 letters.
        nested(9, "{{#pay}}{{#code" + noBreak + "}}", QString(2'000, 'x'), "{{/code" + noBreak + "}}{{/pay}}"),
        // 6 561 passes of 300 look-ups that print nothing.
        nested(8, "{{#pay}}", QString("{{n}}").repeated(300), "{{/pay}}"),
        // 729 sums of 12 000 rows.
        nested(6, "{{#pay}}", "{{many.total.sum}}", "{{/pay}}"),
        // Delimiters changed within three braces: 729 passes of a comment of 100 000 letters.
        "{{{=<% %>=}}}" + nested(6, "<%#pay%>", "<%!" + QString(100'000, 'x') + "%>", "<%/pay%>"),
        // Mustache compares a delimiter of 50 000 letters at each of 150 000 characters.
        "{{=" + QString(50'000, 'a') + " b=}}" + (QString(49'999, 'a') + "c").repeated(3),
    };
    for (const QString& layout : layouts) {
        EXPECT_THAT(failureOf([&] { fill(layout, report); }), HasText("50 000 000 знаков"))
            << layout.left(60).toStdString();
    }
}

/// A render counts 200, a blank in what is read 8, a look-up 32, a row read 6, a section that a name is sought in 2: a
/// little under the limit each prints, a little over it each is refused.
TEST_F(Layouts, EachUnitOfWorkCountsWhatItCosts) {
    writeFile(folder.filePath("partials/leaf.html"), "x");
    writeFile(folder.filePath("partials/blanks.html"), QByteArray(10'000, ' '));
    Table many(payments.schema());
    for (int i = 0; i < 12'000; ++i) many.append().set("sum", Decimal(i));
    const Report report{.tables = {{"many", many.records()}}, .parameters = {{"n", QString()}, {"yes", Decimal(1)}}};
    const auto eachRow = [](const QString& text) { return "{{#many}}" + text + "{{/many}}"; };
    const auto nested = [](int depth, const QString& open, const QString& text, const QString& close) {
        return open.repeated(depth) + text + close.repeated(depth);
    };
    const std::pair<QString, QString> cases[] = {
        // 12 000 passes of 18 partials (213 each with its tag) or of 21: 46 400 000 or 54 100 000.
        {eachRow(QString("{{> leaf}}").repeated(18)), eachRow(QString("{{> leaf}}").repeated(21))},
        // 12 000 passes of 100 look-ups (41 each with its tag, which seeks its name twice in the section around it) or
        // of 115: 49 600 000 or 56 900 000.
        {eachRow(QString("{{n}}").repeated(100)), eachRow(QString("{{n}}").repeated(115))},
        // The same within 19 conditions, so that each look-up seeks its name twice in 20 sections (117 each): 34 or 37
        // in a pass, 48 100 000 or 52 300 000.
        {nested(19, "{{#yes?}}", eachRow(QString("{{n}}").repeated(34)), "{{/yes?}}"),
         nested(19, "{{#yes?}}", eachRow(QString("{{n}}").repeated(37)), "{{/yes?}}")},
        // 400 or 430 partials of 10 000 blanks, each read (90 200), printed and printed again: 48 100 000 or
        // 51 700 000.
        {QString("{{> blanks}}").repeated(400), QString("{{> blanks}}").repeated(430)},
        // 650 or 720 counts of 12 000 rows: 46 800 000 or 51 900 000.
        {QString("{{many.count}}").repeated(650), QString("{{many.count}}").repeated(720)},
    };
    for (const auto& [within, beyond] : cases) {
        EXPECT_NO_THROW(fill(within, report)) << within.left(40).toStdString();
        EXPECT_THAT(failureOf([&] { fill(beyond, report); }), HasText("50 000 000 знаков"))
            << beyond.left(40).toStdString();
    }
}

/// What is being filled in at one time, a layout with the partials within it and their arguments, holds at most
/// 250 000 characters, and arguments are placed only if what they make is not longer.
TEST_F(Layouts, TextsBeingFilledInHoldAtMost250000Characters) {
    writeFile(folder.filePath("partials/outer.html"), ("{{> inner}}" + QString(150'000, 'x')).toUtf8());
    writeFile(folder.filePath("partials/inner.html"), QString(100'000, 'x').toUtf8());
    EXPECT_THAT(failureOf([&] { fill("{{> outer}}"); }), HasText("длиннее 250 000 знаков"));
    EXPECT_EQ(fill("{{> inner}}{{> inner}}").html.size(), 200'000);

    writeFile(folder.filePath("partials/content.html"), QString("$content").repeated(31'000).toUtf8());
    writeFile(folder.filePath("partials/first.html"), QString("$1").repeated(120'000).toUtf8());
    for (const QString& layout : {"{{#content}}" + QString(200'000, 'x') + "{{/content}}",
                                  "{{#first}}" + QString(200'000, 'x') + "|y{{/first}}"}) {
        EXPECT_THAT(failureOf([&] { fill(layout); }), HasText("длиннее 250 000 знаков"));
    }
    writeFile(folder.filePath("partials/twice.html"), "$content$content");
    EXPECT_EQ(fill("{{#twice}}" + QString(60'000, 'x') + "{{/twice}}").html.size(), 120'000);
}

/// What a partial prints is given back to Mustache whole, and its lines end where they did: a line of blanks that
/// holds a section's tag is left out, and the lines within the print are printed as they stand.
TEST_F(Layouts, APartialPrintsItsLinesAsTheyStand) {
    writeFile(folder.filePath("partials/gaps.html"), "  \n   \n  ");
    writeFile(folder.filePath("partials/ends.html"), "a\r\n\r\rb\r\n");
    writeFile(folder.filePath("partials/one.html"), "\r\n");
    const std::pair<QString, QString> cases[] = {
        {"{{#pay.count?}}{{> gaps}}{{/pay.count?}}\n.", "   \n."},
        {"[{{> gaps}}]", "[  \n   \n  ]"},
        {"[{{> ends}}]", "[a\r\n\r\rb\r\n]"},
        {"{{#pay.count?}}{{> one}}{{/pay.count?}}x", "x"},
        {"[{{> one}}{{> one}}]", "[\r\n\r\n]"},
    };
    for (const auto& [layout, expected] : cases) EXPECT_EQ(fill(layout).html, expected) << layout.toStdString();
}

TEST_F(Layouts, UpperHeadingsSpanTheNeighboursThatShareThem) {
    const QString list =
        "{{#list}}\n@rows pay\nA / B / код | code\nA / B / имя | name\nA / сумма | sum\nD | row\n{{/list}}";
    const QString html = fill(list).html;
    EXPECT_THAT(html.toStdString(),
                testing::HasSubstr("<tr><th colspan=\"3\">A</th><th rowspan=\"3\">D</th></tr>\n"
                                   "<tr><th colspan=\"2\">B</th><th rowspan=\"2\">сумма</th></tr>\n"
                                   "<tr><th rowspan=\"1\">код</th><th rowspan=\"1\">имя</th></tr>\n"));
}

TEST_F(Layouts, ALongSumAndDeepSectionsWithinTheLimitsAreFilledIn) {
    const Report ones{.parameters = {{"n", Decimal(1)}}};
    EXPECT_EQ(fill("{{n" + QString("+n").repeated(99'999) + "-n-n}}", ones).html.simplified(), "99 998");
    EXPECT_EQ(fill(QString("{{#n?}}").repeated(20) + "x" + QString("{{/n?}}").repeated(20), ones).html, "x");
    EXPECT_EQ(fill(QString(250'000, 'x')).html.size(), 250'000);
    // 3 to the power of 10 is 59 049.
    EXPECT_EQ(fill(QString("{{#pay}}").repeated(10) + "x" + QString("{{/pay}}").repeated(10)).html.count('x'), 59'049);
}

const QString paymentList = R"({{> portrait}}{{#heading}}Платежи{{/heading}}
{{#list}}
@rows pay
@group code МО {{code}}
№              | row
Платеж / кому  | name
Платеж / сумма | sum | total
{{/list}}
{{> signatures}})";

TEST_F(Layouts, LongListRepeatsItsHeadingsAndLosesNoRow) {
    for (int i = 1; i <= 120; ++i) addPayment("03", QString("Получатель-%1.").arg(i), 10);
    const QStringList pages = printedPages({fill(paymentList)});

    ASSERT_GT(pages.size(), 1);
    EXPECT_THAT(pages, Each(AllOf(HasText("кому"), HasText("сумма"))));
    EXPECT_THAT(pages.first(), AllOf(HasText("Платежи Фонд за 2020 год"), HasText("Больница <№1> & {{K}}"),
                                     HasText("Итого 1 234 000,00 МО 02")));
    EXPECT_THAT(pages.last(), AllOf(HasText("Итого 1 200,00 Всего 1 235 200,00"), HasText("03.07.2020")));
    for (int i = 1; i <= 120; ++i) EXPECT_EQ(pages.join(' ').count(QString("Получатель-%1. 10,00").arg(i)), 1) << i;
}

TEST_F(Layouts, RowsOfSeveralLinesStayOnOnePage) {
    payments.clear();
    for (int i = 1; i <= 60; ++i) addPayment("03", "", 10);
    const QStringList pages = printedPages({fill(R"({{> portrait}}{{#list}}@rows pay
        Кому | начало {{row}}<br>середина<br>конец
        Сумма | sum{{/list}})")});

    ASSERT_GT(pages.size(), 1);
    for (const QString& page : pages) {
        EXPECT_EQ(page.count("конец"), page.count("начало"));
        EXPECT_EQ(page.count("10,00"), page.count("начало"));
    }
    EXPECT_EQ(pages.join(' ').count("начало"), 60);
}

TEST_F(Layouts, EmptyListSaysSo) {
    payments.clear();
    EXPECT_THAT(printedPages({fill(paymentList)}), ElementsAre(AllOf(HasText("Нет данных"), Not(HasText("Всего")))));
}

/// An image that a layout names is printed when it is a file of its own of at most 10 000 000 bytes; a larger one, or
/// a device such as /dev/zero, would be read without end and is not printed, unread past the bound.
TEST_F(Layouts, AnImageIsReadOnlyFromAFileOfReasonableSize) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("small.png")));
    QFile large(folder.filePath("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(readFile(folder.filePath("small.png")) + QByteArray(10'000'001, '\0'));
    large.close();
    const auto shown = [&](const QString& name) {
        return QString(R"(<img src="%1" width="50" height="50">)").arg(folder.filePath(name));
    };
    const auto imagesIn = [&](const QString& name, const QString& html = {}) {
        printedPages({{"sample", "<p>x</p>" + (html.isEmpty() ? shown(name) : html)}});
        // Of the images in the file, those of the picture's 8 × 8 pixels.
        qsizetype count = 0;
        for (const QString& line : runTool("pdfimages", {"-list", folder.filePath("sample.pdf")}).split('\n')) {
            const QStringList columns = line.simplified().split(' ');
            count += columns.size() > 4 && columns[2] == "image" && columns[3] == "8" && columns[4] == "8";
        }
        return count;
    };
    EXPECT_EQ(imagesIn("small.png"), 1);
    EXPECT_EQ(imagesIn("large.png"), 0);
    // Each a file of its own, which is kept as long as it is, not as the largest that may be read.
    QString many;
    for (int i = 0; i < 80; ++i) {
        const QString name = QString("small-%1.png").arg(i);
        writeFile(folder.filePath(name), readFile(folder.filePath("small.png")) + QByteArray::number(i));
        many += shown(name);
    }
    EXPECT_EQ(imagesIn({}, many), 80);
#ifndef Q_OS_WIN
    EXPECT_EQ(imagesIn("/dev/zero"), 0);
    // A terabyte, of which the disk holds only the picture: read whole, it would take more memory than there is.
    QFile endless(folder.filePath("endless.png"));
    ASSERT_TRUE(endless.open(QIODevice::WriteOnly));
    endless.write(readFile(folder.filePath("small.png")));
    ASSERT_TRUE(endless.resize(qint64{1} << 40));
    endless.close();
    EXPECT_EQ(imagesIn("endless.png"), 0);
#endif
}

TEST_F(Layouts, WideListIsReducedNotCut) {
    const QString columns = QString("Сумма | sum\n").repeated(20);
    const QStringList pages = printedPages({fill("{{> portrait}}{{#list}}@rows pay\n" + columns + "{{/list}}")});
    EXPECT_EQ(pages.join(' ').count("567,50"), 40);
}

TEST_F(Layouts, ChainRestartsOrContinuesPageNumbersAndTurnsThePaper) {
    const Document twoPages = fill(R"({{> portrait}}<p>a</p><p class="new-page">b</p>)");
    const Document continued = fill("{{> landscape}}c", {.continuesPageNumbers = true});
    EXPECT_THAT(printedPages({twoPages, continued, twoPages}),
                ElementsAre("a Стр. 1 из 3", "b Стр. 2 из 3", "c Стр. 3 из 3", "a Стр. 1 из 2", "b Стр. 2 из 2"));
    EXPECT_THAT(runTool("pdfinfo", {"-l", "5", folder.filePath("sample.pdf")}).simplified(),
                AllOf(HasText("2 size: 595 x 842"), HasText("3 size: 842 x 595"), HasText("4 size: 595 x 842")));
}

/// While it lives, no print server, whatever this machine has: the case of a workstation without a printer.
class NoPrintServer {
public:
    NoPrintServer() : kept_(qgetenv(variable)), wasSet_(qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, "/nonexistent/cups.sock");
    }
    NoPrintServer(const NoPrintServer&) = delete;
    ~NoPrintServer() { wasSet_ ? qputenv(variable, kept_) : qunsetenv(variable); }

private:
    static constexpr const char* variable = "CUPS_SERVER";
    QByteArray kept_;
    bool wasSet_;
};

/// Runs `act` on the next modal window of its kind as soon as it shows: the pages are made first, apart.
template <class Window>
void whenShown(const std::function<void(Window&)>& act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window) return;
        timer->stop();
        timer->deleteLater();
        act(*window);
    });
    timer->start(10);
}

/// Answers the print prompt that comes next, where it offers a file, with that file; `printing` runs as it closes.
void printToFile(
    const QString& path, const std::function<void()>& printing = [] {}) {
    whenShown<QPrintDialog>([=](QPrintDialog& prompt) {
        auto* fileName = prompt.findChild<QLineEdit*>("filename");
        if (!fileName) return;
        fileName->setText(path);
        prompt.accept();
        printing();
    });
}

void pressPrint(QPrintPreviewDialog& preview) {
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) action->trigger();
    }
}

TEST_F(Layouts, APrintWithoutAPrinterGoesToAFileWhereThePromptOffersOneAndElseSaysSo) {
    const NoPrintServer noPrinter;
    fill(paymentList);
    RecordingDialogs ui;
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    // Names the file in the prompt, if one comes, and prints.
    const auto printTo = [&](const QString& file) {
        ui.boxes.clear();
        printToFile(file);
        return reports.print({{"sample"}, {"sample"}});
    };

    const QString printed = folder.filePath("printed.pdf");
    const QString unwritable = folder.filePath("absent/printed.pdf");
    if (printPromptPrintsToFile()) {
        EXPECT_TRUE(printTo(printed));
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_THAT(runTool("pdftotext", {printed, "-"}), HasText("Больница <№1> & {{K}}"));
        // A file that cannot be written is a print that failed: a box says so, and the action goes on.
        EXPECT_FALSE(printTo(unwritable));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].icon, Icon::Stop);
        EXPECT_THAT(ui.boxes[0].text, HasText("Не удалось напечатать"));
        EXPECT_FALSE(fileExists(unwritable));
    } else {
        EXPECT_FALSE(printTo(printed));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].icon, Icon::Stop);
        EXPECT_THAT(ui.boxes[0].text, AllOf(HasText("не напечатан"), HasText("не установлен принтер")));
        EXPECT_FALSE(fileExists(printed));
    }
    EXPECT_TRUE(ui.failures.isEmpty());
}

TEST_F(Layouts, APrintFromThePreviewThatFailsSaysSoAboveThePreviewWhichStaysOpen) {
    const NoPrintServer noPrinter;
    fill(paymentList);
    RecordingDialogs ui;
    bool aboveThePreview = false;
    ui.onBox = [&](const Box&) {
        aboveThePreview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()) != nullptr;
    };
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    const QString blocked = folder.filePath("blocked.pdf");
    const QString printed = folder.filePath("printed.pdf");
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& shown) {
        QPrintPreviewDialog* preview = &shown;
        // Where the prompt offers a file, a folder takes its place once it is chosen, so that nothing can be written.
        printToFile(blocked, [&] {
            removeFile(blocked);
            makeFolder(blocked);
        });
        pressPrint(*preview);
        // Still open, it prints at the next try where it can.
        if (printPromptPrintsToFile() && preview->isVisible()) {
            printToFile(printed);
            pressPrint(*preview);
        }
        if (preview->isVisible()) preview->reject();
    });

    EXPECT_NO_THROW(reports.preview({"sample"}));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "ПЕЧАТЬ НЕ ВЫПОЛНЕНА");
    EXPECT_EQ(ui.boxes[0].icon, Icon::Stop);
    EXPECT_TRUE(aboveThePreview);
    if (printPromptPrintsToFile()) {
        EXPECT_THAT(runTool("pdftotext", {printed, "-"}), HasText("Больница <№1> & {{K}}"));
    }
}

/// A print of two jobs, as the organisation form's, brings two prompts: each names its job, and the second offers the
/// folder that the first printed into.
TEST_F(Layouts, EachPromptNamesItsJobAndOffersTheLastFolder) {
    const NoPrintServer noPrinter;
    if (!printPromptPrintsToFile()) GTEST_SKIP() << "the system's own prompt names no file";
    fill(paymentList);
    RecordingDialogs ui;
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    makeFolder(folder.filePath("chosen"));
    QStringList titles, offered;
    const auto answer = [&](const QString& file) {
        whenShown<QPrintDialog>([&, file](QPrintDialog& prompt) {
            titles << prompt.windowTitle();
            auto* fileName = prompt.findChild<QLineEdit*>("filename");
            offered << (fileName ? fileName->text() : QString());
            if (file.isEmpty()) return prompt.reject();
            fileName->setText(file);
            prompt.accept();
        });
    };
    answer(folder.filePath("chosen/first.pdf"));
    EXPECT_TRUE(reports.print({{"sample"}, {"sample"}}));
    answer({});
    EXPECT_FALSE(reports.print({{"sample"}}));
    // A job that its layouts name too little says what it is.
    answer({});
    EXPECT_FALSE(reports.print({{"sample", {}, {}, false, "2 из 2: последние листы"}, {"sample"}}));
    EXPECT_THAT(titles, ElementsAre("Печать: sample – sample", "Печать: sample", "Печать 2 из 2: последние листы"));
    ASSERT_EQ(offered.size(), 3);
    EXPECT_NE(QFileInfo(offered[0]).absolutePath(), folder.filePath("chosen"));
    EXPECT_EQ(offered[1], folder.filePath("chosen/sample.pdf"));
}

/// Qt asks before it replaces the file that the prompt names, under a title of the question's own.
TEST_F(Layouts, TheQuestionWhetherToReplaceAFileNamesItself) {
    const NoPrintServer noPrinter;
    if (!printPromptPrintsToFile()) GTEST_SKIP() << "the system's own prompt asks in its own words";
    fill(paymentList);
    RecordingDialogs ui;
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    const QString earlier = folder.filePath("earlier.pdf");
    writeFile(earlier, "the earlier print");
    QString promptTitle, questionTitle;
    whenShown<QPrintDialog>([&](QPrintDialog& prompt) {
        promptTitle = prompt.windowTitle();
        prompt.findChild<QLineEdit*>("filename")->setText(earlier);
        whenShown<QMessageBox>([&](QMessageBox& question) {
            questionTitle = question.windowTitle();
            question.done(QMessageBox::Yes);
        });
        // As the user does: Qt asks only on its button.
        prompt.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(reports.print({{"sample"}}));
    EXPECT_EQ(promptTitle, "Печать: sample");
    EXPECT_EQ(questionTitle, "Заменить файл?");
    EXPECT_THAT(runTool("pdftotext", {earlier, "-"}), HasText("Поликлиника"));
}

/// Qt's warnings, here those that a print may bring, which the tests otherwise keep quiet.
class QtWarnings {
public:
    QtWarnings() : handler_(qInstallMessageHandler(keep)) {
        said().clear();
        rules() = QLoggingCategory::installFilter(heard);
    }
    QtWarnings(const QtWarnings&) = delete;
    ~QtWarnings() {
        QLoggingCategory::installFilter(rules());
        qInstallMessageHandler(handler_);
    }
    static QStringList& said() {
        static QStringList warnings;
        return warnings;
    }

private:
    static QLoggingCategory::CategoryFilter& rules() {
        static QLoggingCategory::CategoryFilter kept = nullptr;
        return kept;
    }
    static void heard(QLoggingCategory* category) {
        if (rules()) rules()(category);
        category->setEnabled(QtWarningMsg, true);
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { said() << message; }

    QtMessageHandler handler_;
};

/// A preview plays its pages onto a printer that is active from its first page on: a layout set at each page would
/// only warn, once a page.
TEST_F(Layouts, APreviewOfManyPagesBringsNoWarningOfThePrinter) {
    fill(QString(R"(<p style="page-break-after:always">Страница</p>)").repeated(5));
    RecordingDialogs ui;
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    const QtWarnings warnings;
    int pages = 0;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        pages = preview.findChild<QPrintPreviewWidget*>()->pageCount();
        preview.reject();
    });
    reports.preview({"sample"});
    EXPECT_EQ(pages, 5);
    // The offscreen platform says a word of its own.
    EXPECT_THAT(QtWarnings::said(), Each(Not(HasText("QPrinter"))));
}

/// The pages print in the orientation of their layouts: the preview offers no other.
TEST_F(Layouts, ThePreviewOffersNoTurnOfThePages) {
    fill(paymentList);
    RecordingDialogs ui;
    PrinterOutput printer;
    Reports reports(ui, printer, sources);
    QStringList shown;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        for (const QAction* action : preview.findChild<QToolBar*>()->actions()) {
            if (action->isVisible()) shown << (action->isSeparator() ? "|" : action->text());
        }
        preview.reject();
    });
    reports.preview({"sample"});
    ASSERT_THAT(shown, Contains(QCoreApplication::translate("QPrintPreviewDialog", "Print")));
    for (const char* turn : {"Portrait", "Landscape", "Page setup"})
        EXPECT_THAT(shown, Not(Contains(QCoreApplication::translate("QPrintPreviewDialog", turn))));
    EXPECT_FALSE(shown.join(' ').contains("| |"));
}

/// Pages enough that the print is still playing them when the test acts, each a line of its own.
Document manyPages() {
    return {"many-pages", QString(R"(<p style="page-break-after:always">Страница</p>)").repeated(6'000)};
}

/// Calls `act` with the box of the print once its first page is played into the printer or file, whether the box has
/// shown yet or not: at the windows' first turn after that page, whatever the machine's speed.
void whenPlaying(const std::function<void(QWidget& box)>& act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* box : QApplication::topLevelWidgets()) {
            const auto labels = box->objectName() == "printProgress" ? box->findChildren<QLabel*>() : QList<QLabel*>();
            if (std::ranges::none_of(labels, [](QLabel* label) { return label->text().startsWith("Печать: "); })) {
                continue;
            }
            timer->stop();
            timer->deleteLater();
            act(*box);
            return;
        }
    });
    timer->start(0);
}

/// The variable that makes the test below the print that it ends from outside.
constexpr const char* killedPrint = "EZU_KILLED_PRINT";

/// A print into a file chosen in the prompt goes under the box with «Отмена», and the file takes its name only when
/// whole: a cancel, or the program killed while the pages go, leaves the earlier file of that name as it was.
TEST_F(Layouts, AFileOfThePromptTakesItsNameOnlyWhenWhole) {
    const NoPrintServer noPrinter;
    if (!printPromptPrintsToFile()) GTEST_SKIP() << "the system's own prompt prints into a file through its driver";
    PrinterOutput printer;
    const auto print = [&](const std::vector<Document>& documents) {
        return printer.print(*printer.start(documents.front().layout, false), documents);
    };
    if (const QString into = qEnvironmentVariable(killedPrint); !into.isEmpty()) {
        // The program that the test kills: it says when the pages go, and holds there until killed.
        printToFile(into, [] {
            whenPlaying([](QWidget&) {
                std::fputs("playing\n", stdout), std::fflush(stdout);
                for (;;) QThread::sleep(1);
            });
        });
        print({manyPages()});
        return;
    }
    const QString earlier = folder.filePath("earlier.pdf");
    writeFile(earlier, "the earlier print");
    QStringList told;
    // The box of the pages that go into the file, after the prompt: not that of their making before it.
    printToFile(earlier, [&] {
        whenPlaying([&](QWidget& box) {
            told << box.findChild<QLabel*>()->text();
            box.findChild<QAbstractButton*>("cancel")->click();
        });
    });
    EXPECT_FALSE(print({manyPages()}));
    EXPECT_EQ(readFile(earlier), "the earlier print");
    EXPECT_THAT(told, ElementsAre("Отчет по макету many-pages"));

    QProcess killed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(killedPrint, earlier);
    killed.setProcessEnvironment(environment);
    killed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(startProgram(killed, QCoreApplication::applicationFilePath(),
                             {"--gtest_filter=Layouts.AFileOfThePromptTakesItsNameOnlyWhenWhole"}));
    QByteArray said;
    ASSERT_TRUE(waitUntil([&] {
        killed.waitForReadyRead(100);
        said += killed.readAllStandardOutput();
        return said.contains("playing\n") || killed.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(said.contains("playing\n")) << said.toStdString();
    killed.kill();
    killed.waitForFinished();
    EXPECT_EQ(readFile(earlier), "the earlier print");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("earlier.pdf"));

    // Whole, it replaces the earlier file.
    printToFile(earlier);
    EXPECT_TRUE(print({{"sample", "<p>Новая печать</p>"}}));
    EXPECT_THAT(runTool("pdftotext", {earlier, "-"}), HasText("Новая печать"));
}

}  // namespace
}  // namespace ezu
