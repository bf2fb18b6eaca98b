/*
 * Drives the browser forms with scripted clicks, keys and typed text, then checks the transcript
 * of boxes, opened forms and prints against the tables behind them. The Browser fixture stores two
 * organisations, with figures for only one, and its tests send their scripts through browse, which
 * opens a list from the main form. The sample tests instead create a whole installation in a
 * temporary folder and run the program from its start through the sign-in.
 */
#include <QDir>
#include <QTemporaryDir>

#include "admin/sample/sample.h"
#include "db/form14_fields.h"
#include "support/installation.h"

namespace ezu::browser {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

struct Browser : FundTest {
    Browser() {
        // The two organisations differ in sdano and ohib_0, which lets the prints divide them:
        // each of the four lists checked below shows one of them under number 1.
        addSubmission(db.f14_lpu, "57", {{"lpu_name", "Больница"}, {"sdano", "+"}, {"ohib_0", "    3"}});
        addSubmission(db.f14_lpu, "12", {{"lpu_name", "Поликлиника"}});
        addSubmission(db.med14_s, "57", {{"lpu_name", "Больница"}, {"staz_5", 31}, {"staz_7", 1200.5_d}});
        // The figures differ from store to store, 31 against 30 and 1200.5 against 1100, so a
        // printed number shows which table it came from.
        addSubmission(db.med14_s_5, "57", {{"staz_5", 30}, {"staz_7", 1100}});
        addSubmission(db.med14_s_55, "57", {{"staz_05_6", 2}, {"staz_05_9", 70}});
        addSubmission(db.s_0_0a, "57", {{"str_01_6", 8}, {"str_11_6", 5}});
    }

    // The script is appended directly to the click on button, so it has to begin with a line
    // break, as the raw strings and the short script do.
    Transcript browse(const QString& button, const QString& script) {
        const Transcript seen = drive("click fezu2_f14_tfoms " + button + script);
        EXPECT_THAT(seen.failures(), IsEmpty());
        return seen;
    }
};

TEST_F(Browser, PrintsNumberTheirOrganisations) {
    const Transcript seen = browse("Command3", R"(
        click form_f14_pr Command4
        click form_f14_pr Command5
        click form_f14_pr Command7
        click form_f14_pr Command8)");

    for (const char* layout : {"prot_otr_oh0", "prot_ns"}) EXPECT_THAT(seen.printed(layout), HasText("1 57 Больница"));
    for (const char* layout : {"prot_otr_oh1", "prot_ns_sbod"}) {
        EXPECT_THAT(seen.printed(layout), HasText("1 12 Поликлиника"));
        EXPECT_THAT(seen.printed(layout), Not(HasText("Больница")));
    }
}

TEST_F(Browser, F3PrintsEveryColumnAndF4ComparesTheRowFound) {
    const Transcript seen = browse("Command3", R"(
        key form_f14_pr Grid1 F3
        type form_f14_pr Text1 zz
        key form_f14_pr Grid1 F3
        key form_f14_pr Grid1 F4
        dump stryk_lpu_f14_tfoms_n
        click stryk_lpu_f14_tfoms_n Command2)");

    EXPECT_THAT(seen.layouts(), SizeIs(12));
    EXPECT_EQ(seen.boxes().count("НЕТ ФАЙЛА ПО БАЗОВОЙ ПРОГРАММЕ ОМС за данный год,квартал,месяц"), 1);
    EXPECT_THAT(seen.printed("forma_f14_foms_00a"), HasText("11 0 0 0 8 0"));
    EXPECT_THAT(seen.printed("forma_f14_foms_00a"), HasText("21 0 0 0 5 0"));
    // Read in threes: 31, 30 and 2 are staz_5 from med14_s and med14_s_5 and staz_05_6 from
    // med14_s_55; 1 200,50, 1 100,00 and 70,00 are staz_7 from the first two and staz_05_9 from
    // the third.
    EXPECT_THAT(seen.printed("forma_f14_foms_01na_N"), HasText("31 30 2 1 200,50 1 100,00 70,00"));
    EXPECT_EQ(seen.text("stryk_lpu_f14_tfoms_n", "namelpu"), "Больница");
}

TEST_F(Browser, F5WritesAPackageThatTheLoaderTakesBack) {
    const QTemporaryDir folder;
    db.prom_f14.first().set("per6", "прежняя");
    // Row 2 is organisation 57, which has figures, but no pick line supplies a folder here, so the
    // export does not go through and per6 keeps its earlier value.
    browse("Command3", "\nrow form_f14_pr Grid1 2\nkey form_f14_pr Grid1 F5");
    EXPECT_EQ(db.prom_f14.first().trimmed("per6"), "прежняя");

    // The first F5 falls on organisation 12, which has no stored form and brings the box about
    // missing data; the second writes the package of 57. Hence a single file, and success as the
    // last box.
    const Transcript seen = browse("Command3", QString(R"(
        pick %1
        key form_f14_pr Grid1 F5
        row form_f14_pr Grid1 2
        pick %1
        key form_f14_pr Grid1 F5)")
                                                   .arg(folder.path()));
    EXPECT_THAT(seen.boxes(), Contains("Нет данных по ЛПУ на данный год,квартал,месяц"));
    EXPECT_EQ(seen.boxes().back(), "ЗАПРОС ОБРАБОТАН УСПЕШНО:");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre("F14R57_00.ZIP"));
    EXPECT_TRUE(db.f14_med.isEmpty());

    // With the stores emptied, the figures checked below can come only from the package.
    for (Table* store : {&db.med14_s, &db.med14_s_5, &db.med14_s_55, &db.s_0_0a}) store->clear();
    drive("pick " + folder.filePath("F14R57_00.ZIP") + "\nclick fezu2_f14_tfoms Command7");
    EXPECT_EQ(db.med14_s.first().number("staz_7"), 1200.5_d);
    EXPECT_EQ(db.med14_s_55.first().number("staz_05_9"), 70);
    EXPECT_EQ(db.s_0_0a.first().number("str_01_6"), 8);
    EXPECT_EQ(db.s_0_0a.first().number("str_11_6"), 5);
}

TEST_F(Browser, TheArchiveListOpensTheStoredRecordAndKeepsItsNewerLines) {
    // Organisation 12 is in the archive but has no record in med14_s, so Enter on row 1 brings the
    // box about missing data and opens no form.
    addSubmission(db.med14_s_arx, "12");
    addSubmission(db.med14_s_arx, "57", {{"staz_5", 99}});
    // Set only in the stored record, after the fixture gave staz_5 its 31, so that a save which
    // dropped this line would show.
    db.med14_s.first().set("staz_5_1", 6);
    const Transcript seen = browse("Command9", R"(
        key form_f14_pr_s_arx Grid1 Enter
        row form_f14_pr_s_arx Grid1 2
        key form_f14_pr_s_arx Grid1 Enter
        click form25 Command13)");

    EXPECT_EQ(seen.boxes().count("Нет данных по ЛПУ на данный год,квартал,месяц"), 1);
    EXPECT_EQ(seen.openedForms().count("form25"), 1);
    // The opened form adds up to 31, so it took staz_5 from med14_s and not the archive's 99, and
    // it lacks the 6 of staz_5_1. The stored record must still hold both, 31 + 6 = 37.
    EXPECT_EQ(db.f14_med.first().sum({"staz_5", "staz_5_1"}), 31);
    EXPECT_EQ(db.med14_s.first().sum({"staz_5", "staz_5_1"}), 37);
}

// Reads the table from disk and lists the figures record by record in the order of
// form14::lines(). A changed figure, but also an added or lost record, makes two such lists
// unequal.
std::vector<Decimal> storedFigures(const QString& root) {
    std::vector<Decimal> figures;
    for (const Record& form : Table::read(root + "/bd_f14/med14_s.dbf").records()) {
        for (const FieldName line : form14::lines()) figures.push_back(form.number(line));
    }
    return figures;
}

TEST(SampleBrowser, EverySubmissionOpensAndViewingChangesNoFigure) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    // Has to be taken after the sample is made and before the script runs, as the comparison at
    // the end rests on it.
    const std::vector<Decimal> before = storedFigures(root.path());
    const int organisations = Table::read(root.filePath("bd_f14/f14_lpu.dbf")).size();
    QString script = signInLines(Edition::Fund, "TFOMSV", "12345") + "\nclick fezu2_f14_tfoms Command3\n";
    // Grid rows count from 1, so the loop includes organisations itself; form25_n must then have
    // opened exactly that many times.
    for (int row = 1; row <= organisations; ++row) {
        script += QString("row form_f14_pr Grid1 %1\nkey form_f14_pr Grid1 Enter\nclick form25_n Command13\n").arg(row);
    }
    script += "click fezu2_f14_tfoms Command2\nkey form_f14_pr_s Grid1 Enter\nclick form25 Command13\n";
    const Transcript seen = driveFromStart(root.path(), Edition::Fund, script);

    EXPECT_THAT(seen.failures(), IsEmpty());
    EXPECT_EQ(seen.openedForms().count("form25_n"), organisations);
    EXPECT_THAT(seen.boxes().filter("НОРМАТИВ"), IsEmpty());
    EXPECT_TRUE(storedFigures(root.path()) == before);
}

TEST(SampleBrowser, AnOrganisationFindsAllItsVolumesAndPrintsItsForm) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Organisation);
    const Transcript seen = driveFromStart(root.path(), Edition::Organisation,
                                           signInLines(Edition::Organisation, "LPU001", "sample123456") + R"(
        click fezu2_f14 Command2
        click fezu2_f14 Commandgroup1.Command1
        click form25_n Command13
        click fezu2_f14 Command2)");

    EXPECT_THAT(seen.failures(), IsEmpty());
    // Contains compares whole texts, so the leading space and the year belong to the match, while
    // other boxes may appear beside this one.
    EXPECT_THAT(seen.boxes(), Contains(" (2018)НОРМАТИВЫ ВВЕДЕНЫ ПО ЛПУ"));
    EXPECT_THAT(seen.layouts(), SizeIs(12));
    EXPECT_THAT(seen.printed("forma_f14_oms_04_N"), HasText("Соколова А.В."));
}

}  // namespace
}  // namespace ezu::browser
