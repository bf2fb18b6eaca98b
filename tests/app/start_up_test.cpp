/*
 * Starts either edition on a temporary installation and checks what startUp leaves behind: tables
 * emptied or filled, progress texts, boxes, failures, files and log lines. A Start runs startUp in
 * its constructor, while the installation's folder outlives it, so a test prepares files, makes a
 * Start, and then reads the result from the disk or from the Start's session and dialogs. A living
 * Start keeps a second one out of the same installation, which is why consecutive starts are
 * temporaries or stand in blocks of their own.
 */
#include "app/start_up.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/catalogue.h"
#include "db/schemas.h"
#include "platform/files/files.h"
#include "support/installation.h"

namespace ezu {
namespace {

using enum Edition;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One start of an edition on an installation that outlives it.
struct Start {
    Start(Edition edition, const QString& root) : session(edition, root, ui, output), succeeded(startUp(session)) {}

    // The order of these members matters, since they are initialised as declared: session is given
    // ui and output, and succeeded comes last because startUp needs the finished session. On
    // destruction the session goes before the two objects it was given.
    RecordingDialogs ui;
    RecordingOutput output;
    Session session;
    bool succeeded;
};

struct StartUp : testing::Test, TemporaryInstallation {
    QString file(const QString& name) const { return pathIn(root(), "bd_f14/" + name); }

    // Reads the whole table, lets edit alter it in memory and writes it back under the same name,
    // so that the next Start meets the change on disk.
    void change(const QString& name, const std::function<void(Table&)>& edit) const {
        Table table = Table::read(file(name));
        edit(table);
        table.write(file(name));
    }
};

TEST_F(StartUp, EmptiesTheWorkTablesOfItsEditionAndNoOthers) {
    const struct {
        Edition edition;
        int tables;
        int emptied;
        // Rows in f14_med_00011n after the start: the organisation's start clears the appended
        // record, the fund's keeps it.
        int rowsLeftInArea65;
    } cases[]{{Organisation, 83, 11, 0}, {Fund, 114, 25, 1}};
    for (const auto& expected : cases) {
        const auto& entries = catalogue(expected.edition);
        // Each table gets a record that is only marked deleted. It still counts as a row, so
        // isEmpty tells a table that start-up emptied from one that it left alone.
        for (const auto& entry : entries) change(entry.path(), [](Table& table) { table.append().markDeleted(); });

        const Start start(expected.edition, root());

        ASSERT_TRUE(start.succeeded);
        EXPECT_THAT(start.ui.boxes, IsEmpty());
        EXPECT_EQ(std::ssize(entries), expected.tables);
        int emptied = 0;
        for (const auto& entry : entries) {
            // entry.table is a pointer to a member of the database, so this checks that the table
            // opened in that member comes from the path which the same catalogue entry gives.
            EXPECT_EQ((start.session.db.*entry.table).path(), file(entry.path()));
            // The count is taken from the file, not from the open session, and a true result adds
            // 1.
            emptied += Table::read(file(entry.path())).isEmpty();
        }
        EXPECT_EQ(emptied, expected.emptied);
        EXPECT_EQ(start.session.db.f14_med_00011n.size(), expected.rowsLeftInArea65);
    }
}

TEST_F(StartUp, ThePeriodTextsAreThoseOfTheDefaultPeriodWhateverIsTypedLater) {
    // The brackets make padding visible: session.period begins and ends with a space, which must
    // not be printed. After the period changes to 2021, only the third text follows it; the first
    // two still speak of 2020.
    writeFile(pathIn(root(), "layouts/period_texts.html"), "[{{period}}][{{period1}}][{{period_heading}}]");
    for (const Edition edition : {Organisation, Fund}) {
        Start start(edition, root());
        ASSERT_TRUE(start.succeeded);
        EXPECT_EQ(start.session.period, " за 1-е полугодие 2020 года ");
        EXPECT_EQ(start.session.period1, "  Полугодовая 2020 года");
        // A layout prints texts without their padding; its heading names the period of the report.
        start.session.setReportingPeriod({"2021", "3 ", "9 "});
        start.session.reports.preview({"period_texts"});
        ASSERT_EQ(start.output.documents.size(), 1u);
        EXPECT_EQ(start.output.documents.front().html,
                  "[за 1-е полугодие 2020 года][Полугодовая 2020 года][за 9 месяцев 2021 года]");
    }
}

TEST_F(StartUp, AnnouncesTheIndexesInTheEditionsOrder) {
    // The list is taken out of a temporary Start that ends with this statement. Were it still
    // alive, the fund's start below would be refused as a second instance.
    const QStringList organisation = Start(Organisation, root()).ui.progress;
    EXPECT_EQ(organisation.first(), "Индексация файла  ----> 20%");
    EXPECT_EQ(organisation.last(12).join('|').remove("Индексация файла "),
              "lpu9 ----> 5%|dt ----> 8%|smo ----> 9%|tfoms ----> 9.5%|fx14 ----> 10%|fx14 ----> 12%|fx14 ----> 12%|"
              "fx14_5 ----> 12%|fx14 ----> 20%|fx14 ----> 25%|fx14_0 ----> 30%|fx14_1 ----> 80%");

    const QStringList fund = Start(Fund, root()).ui.progress;
    EXPECT_EQ(fund.first(3).join('|').remove("Индексация файла "), " ----> 40%| ----> 40%| ----> 60%");
    // The sum is 76: 114 less 25 is 89, one emptied table is announced all the same, which makes
    // 90, and then 9 and 5 go off.
    EXPECT_EQ(fund.size(), 114 - 25 + 1 - 9 - 5) << "all but the emptied (area 5 aside), unindexed and silent tables";
}

TEST(MissingFiles, OnlyTheFirstOfTheListIsReportedAndNothingIsTouched) {
    // Here removed holds names as they are on disk, and title the caption of the first box, which
    // may be spelt differently, as koiki.DBF is. With two files gone the caption follows the order
    // of the program's own list, not of removed: lpu9.dbf stands first here, yet koiki is
    // reported.
    const struct {
        Edition edition;
        QStringList removed;
        QString title;
        QString closingTitle;
    } cases[]{
        {Organisation, {"lpu9.dbf", "koiki.dbf"}, "koiki.DBF", "ВНИМАНИЕ !!!"},
        {Organisation, {"f14_med_00011N_mo.dbf"}, "f14_med_00011N_NO.dbf", "ВНИМАНИЕ !!!"},
        {Organisation, {"IMPORT/NR201812.dbf"}, "NR201812", "ВНИМАНИЕ !!!"},
        {Fund, {"IMPORT/lpu_norm.dbf", "f14_med_LPU_OTD118.dbf"}, "LPU_NORM.dbf", "ВНИМАНИЕ !!!!"},
    };
    // The box says what to do, as README.txt does: the command that makes the installation, or adds what it lacks.
    const auto missing = [](const QString& root) {
        // Start-up runs inside the test program, so the folder of the running executable is the
        // one that the box must name.
        const QString admin = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/ezu-admin") +
                              (QDir::separator() == '\\' ? ".exe" : "");
        // The folder is written without quotes, so this text fits only paths that need none; the
        // quoted form is looked for separately at the end of the test.
        return "НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)\n\nУстановки в папке " + QDir::toNativeSeparators(root) +
               " нет или в ней не хватает этого файла. Выполните в командной строке\n" + admin + " init " +
               QDir::toNativeSeparators(root) +
               " --region 99 --fund-code 99001\n(вместо 99 и 99001 - коды региона и фонда) и запустите программу "
               "снова. Если файл был и пропал, сначала верните его из резервной копии: init создаст его пустым.";
    };
    for (const auto& expected : cases) {
        // Every case gets a fresh installation, since a file removed for one would otherwise be
        // missing for the next as well.
        const TemporaryInstallation installation;
        for (const QString& name : expected.removed) removeFile(pathIn(installation.root(), "bd_f14/" + name));

        const Start start(expected.edition, installation.root());

        EXPECT_FALSE(start.succeeded);
        EXPECT_THAT(start.ui.boxes, ElementsAre(Box{missing(installation.root()), Icon::Stop, expected.title},
                                                Box{"ВВЕДИТЕ ОСНОВНЫЕ ФАЙЛЫ В БД И ПОВТОРИТЕ ЗАПУСК МОДУЛЯ", Icon::Stop,
                                                    expected.closingTitle}));
        // No progress text means that the start stopped before it announced any index.
        EXPECT_THAT(start.ui.progress, IsEmpty());
    }
    // Before the installation is made, as after a double click on the program unpacked.
    const QTemporaryDir unpacked;
    // Nothing exists in this folder, so the caption shows the first name of the fund's list. The
    // second box was compared in full above and may be anything here.
    const Start start(Fund, unpacked.path());
    EXPECT_FALSE(start.succeeded);
    EXPECT_THAT(start.ui.boxes, ElementsAre(Box{missing(unpacked.path()), Icon::Stop, "f14_F_LPU.dbf"}, testing::_));
    // A folder whose name the command line would split or read takes quotes.
    const QString signs = unpacked.filePath("Отчеты&копии");
    QDir().mkpath(signs);
    const Start inSigns(Fund, signs);
    // An ASSERT, because calling front() on an empty container is undefined.
    ASSERT_FALSE(inSigns.ui.boxes.empty());
    EXPECT_THAT(inSigns.ui.boxes.front().text.toStdString(),
                HasSubstr((" init \"" + QDir::toNativeSeparators(signs) + "\" --region").toStdString()));
}

TEST_F(StartUp, ATableThatCannotBeUsedIsNamedInTheErrorBox) {
    // Damage stays in place from one call to the next, so each call also checks the order of
    // opening: with med14_s.dbf and lpu9.dbf both spoilt, the single failure must name lpu9.dbf.
    const auto expectFailure = [&](const QString& name) {
        const Start start(Fund, root());
        EXPECT_FALSE(start.succeeded);
        EXPECT_THAT(start.ui.failures, ElementsAre(HasText(name)));
    };
    // Each of these is opened before the one spoilt before it.
    writeFile(file("med14_s.dbf"), readFile(file("med14_s.dbf")).left(100));
    expectFailure("med14_s.dbf");
    // This file is a well-formed table, but its one column is not what lpu9 should have, so the
    // failure comes from the structure and not from unreadable content.
    Table(Schema().text("other", 2)).write(file("lpu9.dbf"));
    expectFailure("lpu9.dbf");
    removeFile(file("oms_2017.dbf"));
    expectFailure("oms_2017.dbf");
}

TEST_F(StartUp, ASecondInstanceIsRefusedUntilTheFirstHasEnded) {
    {
        // The two starts differ in edition and share the root, so the refusal concerns the
        // installation and not the edition. The block ends first before the last start is tried.
        const Start first(Fund, root());
        const Start second(Organisation, root());
        EXPECT_FALSE(second.succeeded);
        EXPECT_THAT(second.ui.failures, ElementsAre(HasText("bd_f14")));
    }
    EXPECT_TRUE(Start(Organisation, root()).succeeded);
}

// A kill in a write of the settings leaves its unfinished copy in the root, where no table walk of the database looks.
TEST_F(StartUp, RemovesWhatCutShortWritesLeftInTheRootItselfAndNothingElse) {
    const QStringList left{"ezu.ini.k3x9.ezu-partial", "bd_f14/ezu.journal.1.ezu-partial"};
    // Each of these misses something that the names above have: the first the ending, the second a
    // part such as k3x9 before the ending, and the third its place, since it lies in layouts.
    const QStringList others{"ezu.ini.ODuIXm", "notes.ezu-partial", "layouts/list.html.4.ezu-partial"};
    for (const QString& name : left + others) writeFile(pathIn(root(), name), "x");
    ASSERT_TRUE(Start(Organisation, root()).succeeded);
    for (const QString& name : left) EXPECT_FALSE(QFile::exists(pathIn(root(), name))) << name.toStdString();
    for (const QString& name : others) EXPECT_TRUE(fileExists(pathIn(root(), name))) << name.toStdString();
}

// Below the database a folder may be another installation's too: a cut-short write of another mark stays, since it
// may be under way, but each start names it in the log, so that it cannot stay for ever unseen.
TEST_F(StartUp, NamesInTheLogTheUnfinishedWriteOfAnotherInstallationBelowTheDatabase) {
    const QString other = file("INP/ARX/F14R01_00.ZIP.undo.1a2b.0123456789ab.ezu-unfinished");
    // An empty file will do, because the name alone marks it as an unfinished write.
    writeFile(other, {});
    ASSERT_TRUE(Start(Organisation, root()).succeeded);
    EXPECT_TRUE(fileExists(other));
    EXPECT_THAT(QString::fromUtf8(readFile(file("InStaff.log"))),
                HasText("Файл " + QDir::toNativeSeparators(other) +
                        " оставлен незаконченной записью другой установки или прежней версии программы."));
}

TEST_F(StartUp, OnlyTheOrganisationEditionRefusesAnOutdatedDirectory) {
    FieldList columns = schemas::f14_lpu().names();
    // Keeping the first 63 columns puts the table just one below the 64 that the organisation's
    // start asks for.
    columns.resize(63);
    Table(schemas::f14_lpu().only(columns)).write(file("f14_lpu.dbf"));
    for (const char* name : {"f14_med.dbf", "st_nr_s5.dbf"}) change(name, [](Table& table) { table.append(); });
    {
        const Start start(Organisation, root());
        EXPECT_FALSE(start.succeeded);
        EXPECT_THAT(start.ui.boxes, ElementsAre(Box{"КОЛ_ВО СТРОК В ТАБЛИЦЕ med1 < 64:         63", Icon::Stop,
                                                    "ВНИМАНИЕ ! НЕОБХОДИМО ЗАГРУЗИТЬ ПОСЛЕДНЮЮ ВЕРСИЮ ФАЙЛА !", 3000}));
    }
    // A refused start is not rolled back: f14_med has already lost its row, while st_nr_s5 still
    // has the one added above.
    EXPECT_EQ(Table::read(file("f14_med.dbf")).size(), 0);
    EXPECT_EQ(Table::read(file("st_nr_s5.dbf")).size(), 1);
    EXPECT_TRUE(Start(Fund, root()).succeeded);
}

TEST_F(StartUp, ComparisonTablesHoldTheFundsFixedArchivedReport) {
    const Period fixed{"2019", "1 ", "6 "};
    // Returns the comparison table as the file holds it once the fund's start has succeeded and
    // ended.
    const auto dayHospitalAfterStart = [&] {
        EXPECT_TRUE(Start(Fund, root()).succeeded);
        return Table::read(file("f14_med_0003.dbf"));
    };
    // This period differs from the fixed one only in its second part, "2 " against "1 ", and that
    // is enough for the 9 not to be taken.
    change("med14_s_arx.dbf", [](Table& all) {
        addSubmission(all, "99001", {{"ds_by_27_1", 9}}, {"2019", "2 ", "6 "});
    });
    EXPECT_EQ(dayHospitalAfterStart().size(), 0);

    // A matching report in this archive alone yields a row, whose ds_b_27_1a stays 0 until
    // med14_s_arx5 has a report of the same period too.
    change("med14_s_arx.dbf", [&](Table& all) { addSubmission(all, "99001", {{"ds_by_27_1", 7}}, fixed); });
    EXPECT_EQ(dayHospitalAfterStart().first().number("ds_b_27_1a"), 0);

    change("med14_s_arx5.dbf", [&](Table& basic) { addSubmission(basic, "99001", {{"ds_by_27_1", 5}}, fixed); });
    const Table table = dayHospitalAfterStart();
    ASSERT_EQ(table.size(), 1);
    const Record row = table.first();
    // The joined text reads as WW, 2020, "2 " and "6 ": the row carries the period of 2020,
    // although its figures 7 and 5 were archived under 2019.
    EXPECT_EQ(row.text("kod") + row.text("god") + row.text("kvart") + row.text("mes"), "WW20202 6 ");
    EXPECT_EQ(row.number("ds_by_27_1"), 7);
    EXPECT_EQ(row.number("ds_b_27_1a"), 5);
}

TEST_F(StartUp, AsksForTheCodePageOfAnUnmarkedTable) {
    Table beds(schemas::koiki());
    addRow(beds, {{"lpu_name", "Больница"}});
    QByteArray content = beds.fileContent(CodePage::Dos866);
    constexpr int codePageMark = 29;
    // With the mark at zero the header no longer tells the code page, although the text stays
    // encoded in Dos866, so start-up has to ask.
    content[codePageMark] = 0;
    writeFile(file("koiki.dbf"), content);
    // Start is of no use here: it calls startUp in its constructor, and the answer has to be in
    // place before that call.
    RecordingDialogs ui;
    RecordingOutput output;
    Session session(Fund, root(), ui, output);
    ui.answers = {Answer::No};

    ASSERT_TRUE(startUp(session));

    EXPECT_THAT(ui.texts(), ElementsAre(HasText("koiki.dbf")));
    // The name reads correctly only if the answer No led to Dos866, the page in which the file was
    // written.
    EXPECT_EQ(session.db.koiki.first().trimmed("lpu_name"), "Больница");
}

}  // namespace
}  // namespace ezu
