/*
 * Runs the statistics statements on small DBF inputs and checks the rows they leave in
 * stat/nr_00.dbf and stat/st_00.dbf, the text they print and the boxes they raise. The fixture
 * keeps the norms and the delivered volumes as tables in memory, and tests fill them through the
 * add helpers. The statements see nothing of this until writeInputs puts both tables on the disk.
 * press does so before it runs an action, and rowsAfter then reads the result back as strings
 * joined by bars. The panel test plays a script instead of calling press, so it writes the inputs
 * itself.
 */
#include "statistics/statements.h"

#include "db/schemas.h"
#include "platform/files/files.h"
#include "statistics/extracts.h"
#include "support/installation.h"
#include "support/spreadsheets.h"
#include "support/table_rows.h"

namespace ezu::statistics {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// Volumes files come in two shapes, with ready counts such as r1 or with their parts such as pe,
// oe and ne, so the caller names the count columns and the rest is common to both.
Schema stSchema(const char* counts) {
    return Schema()
        .texts({"n4", "n1", "n3_start", "n3_end"}, 2)
        .text("n2", 4)
        .text("otd_cod", 3)
        .text("kateg", 1)
        .numbers(fieldsNamed("r2 r4 r6 n57 n58 n59 n60 n61 n62") + fieldsNamed(counts), 12, 2);
}

struct Statements : RunningEdition, testing::Test {
    explicit Statements(Edition edition = Edition::Fund) : RunningEdition(edition) {
        // These are the files that writeInputs writes, and the letter case counts: a test below
        // spells NR1.DBF in small letters to have the path refused.
        setFields(db.prom_f14.first(), {{"per_2", "bd_f14/IMPORT/ST1.DBF"}, {"per_3", "bd_f14/IMPORT/NR1.DBF"}});
        writeFile(session.dataPath("IMPORT/REETERR.DBF"), "");
        Table departments(schemas::otdlpu());
        // The directory has two-digit codes and the plans three-digit ones: 118 is named by entry
        // 18 and 100 by entry 00, while 301 finds no entry 01.
        addRow(departments, {{"typelpu", 1}, {"cod_otd", "00"}, {"naimotd", "Терапия"}});
        addRow(departments, {{"typelpu", 1}, {"cod_otd", "18"}, {"naimotd", "Зубное"}});
        departments.write(session.dataPath("stat/otdlpu.dbf"));
        // Padded to six characters, while n4 holds two, so the tests also rely on the padding not
        // mattering.
        session.dogcod_a = "57    ";
        session.name_lpu_62 = "Больница";
    }

    // pr_all is twice the norm, so the two columns cannot be mistaken for each other: norms of 29
    // in all print as 58,00.
    void addPlan(const QString& code, const QString& department, const QString& category, int norm,
                 const QString& type = " ") {
        addRow(nr, {{"n2", "2020"},
                    {"n3_start", "1"},
                    {"n3_end", "6"},
                    {"n4", code},
                    {"otd_cod", department},
                    {"kateg", category},
                    {"otd_type", type},
                    {"norm", norm},
                    {"pr_all", 2 * norm}});
    }

    // The figures are set after the key fields and may therefore replace one of them, as
    // addInsurers does with the year of its last row.
    void addVolumes(const QString& code, const QString& insurer, const QString& department, const QString& category,
                    std::initializer_list<FieldValue> figures) {
        setFields(
            addRow(st, {{"n2", "2020"}, {"n4", code}, {"n1", insurer}, {"otd_cod", department}, {"kateg", category}}),
            figures);
    }

    void writeInputs() {
        nr.write(session.dataPath("IMPORT/NR1.DBF"));
        st.write(session.dataPath("IMPORT/ST1.DBF"));
    }

    // Writes the inputs anew on each call, so rows added between two presses count in the second.
    // It returns false when the action fails, with the message in ui.failures.
    bool press(const Action& action) {
        writeInputs();
        return attempt(action);
    }

    /// What the button leaves on the disk.
    QStringList rowsAfter(const Action& action, const QString& table, const char* fields) {
        EXPECT_TRUE(press(action)) << ui.failures.join('\n').toStdString();
        return rowsOf(Table::read(session.dataPath("stat/" + table + ".dbf")), fields);
    }

    // The norms come to 15 for the polyclinic (10 + 5) and 14 for the inpatient departments 301
    // and 302 (7 + 7), 29 in all; the 1000 of department 099 must stay out. A blank category is
    // the row that totals add up, and В and Д have total rows of their own.
    void addOrganisation57() {
        addPlan("57", "301", " ", 7, "У");
        addPlan("57", "099", " ", 1000);
        addPlan("57", "100", " ", 10, "П");
        addPlan("57", "100", "В", 10, "П");
        addPlan("57", "118", " ", 5, "О");
        addPlan("57", "118", "В", 0, "О");
        addPlan("57", "118", "Д", 5, "О");
        addPlan("57", "302", " ", 7);
        addPlan("58", "100", " ", 7);
    }

    // Rows with a blank department hold an insurer's figures, and 118 is dentistry. For
    // organisation 57 the total r1 is 10 + 1 + 2 = 13: the 3 of dentistry is left out and the 4 of
    // Д goes to its own row.
    void addInsurers() {
        addVolumes("57", "58", "   ", " ", {{"r1", 10}, {"r2", 100}, {"r6", 1}, {"n62", 90}});
        addVolumes("57", "58", "   ", "Д", {{"r1", 4}, {"r2", 40}, {"n62", 30}});
        addVolumes("57", "58", "118", " ", {{"r1", 3}, {"r2", 33}, {"n62", 22}});
        addVolumes("57", "77", "   ", " ", {{"r1", 1}});
        addVolumes("57", "  ", "   ", " ", {{"r1", 2}, {"r2", 20}, {"n62", 15}});
        addVolumes("01", "58", "   ", " ", {{"r1", 999}, {"n2", "2019"}});
    }

    Table nr{schemas::nr()};
    Table st{stSchema("r1 r3 r5 n56")};
};

TEST_F(Statements, NormativesListDepartmentsBetweenSubtotals) {
    addOrganisation57();
    // The total of 100 repeats its adults' row and is dropped; 301 and 302 stay though their next rows are equal.
    EXPECT_THAT(rowsAfter(statement(normativeDetail), "nr_00", "otd_cod naim_otd kateg otd_type norm"),
                ElementsAre("100|Терапия|В||10", "118|Зубное|||5", "||Д||5",               //
                            "| ИТОГО :  по ПОЛИКЛИНИКЕ|||15", "||В||10", "||Д||5",         //
                            "| ИТОГО : по ДН.СТАЦИОНАРУ|||0", "||В||0", "||Д||0",          //
                            "301|  нет в справочнике|||7", "302|  нет в справочнике|||7",  //
                            "| ИТОГО :  по СТАЦИОНАРУ|||14", "||В||0", "||Д||0",           //
                            "| ИТОГО :|||29", "||В||10", "||Д||5"));
    EXPECT_THAT(output.lastText(), AllOf(HasText("Больница (код 57) Январь – Июнь 2020 г."), HasText("58,00")));
    EXPECT_EQ(session.yearDigits, YearDigits::Four);

    EXPECT_THAT(rowsAfter(statement(normativeTotals), "nr_00", "otd_cod norm").mid(0, 3),
                ElementsAre("118|5", "|5", "|15"));
    // Twelve is four totals of three rows each; the two dentistry rows seen above would make it
    // fourteen.
    EXPECT_EQ(rowsAfter(statement(plainNormativeTotals, Place::EarlierPanel), "nr_00", "n4").size(), 12);
}

TEST_F(Statements, PolyclinicSubtotalIsSplitByType) {
    addOrganisation57();
    // The slice begins at the Д row of 118. The subtotal of 15 is marked У and followed by its
    // parts П 10, О 5 and Н 0; department 301 also has type У in the input but is not part of the
    // polyclinic.
    EXPECT_THAT(rowsAfter(statement(normativeByType), "nr_00", "kateg otd_type norm").mid(2, 8),
                ElementsAre("Д|О|5", "|У|15", "|П|10", "|О|5", "|Н|0", "В|У|10", "Д|У|5", "||0"));
    EXPECT_THAT(rowsAfter(statement(normativeByTypeTotals), "nr_00", "kateg otd_type").mid(5, 3),
                ElementsAre("|Н", "В|", "Д|"));
}

TEST_F(Statements, RefusedPathsKeepTheTableAndAnUnknownOrganisationEmptiesIt) {
    addOrganisation57();
    // Fills nr_00 first, so that there are 17 rows for the refused statement to leave alone.
    press(statement(normativeCorrection));

    db.prom_f14.first().set("per_3", "bd_f14/IMPORT/nr1.dbf");
    // The refusal is a question box and not a failure, so the check inside rowsAfter still passes.
    EXPECT_EQ(rowsAfter(statement(plainNormativeDetail, Place::EarlierPanel), "nr_00", "n4").size(), 17);
    EXPECT_EQ(ui.boxes.back().icon, Icon::Question);

    db.prom_f14.first().set("per_3", "bd_f14/IMPORT/NR1.DBF");
    session.dogcod_a = "  ";
    EXPECT_THAT(rowsAfter(statement(normativeDetail), "nr_00", "n4"), IsEmpty());
    EXPECT_EQ(ui.boxes.back(), (Box{"НЕ НАЙДЕН ДАННЫЙ ЛПУ в NR", Icon::Stop, "ЗАПРОС НЕ ОБРАБОТАН !!!!"}));
    // One layout in all: neither the refused path nor the unknown organisation printed anything.
    EXPECT_THAT(output.layouts(), ElementsAre("stat_f14_01-KOR"));
}

TEST_F(Statements, RegionalNormativesStartAtTheFirstOrganisationAndCountUnknownOnes) {
    addOrganisation57();
    press(showRegionalNormatives);
    EXPECT_THAT(ui.texts(), ElementsAre("НЕТ ДАННОГО ЛПУ в NR"));

    // The 5000 of code 00 must reach no total: 136 is 100 for 01, 29 for 57 and 7 for 58.
    addPlan("00", "100", " ", 5000);
    addPlan("01", "100", " ", 100, "Н");
    addPlan("01", "201", "Д", 3, "У");
    addRow(db.f14_f_lpu, {{"lpu_cod", "01"}, {"lpu_name", "Первая"}});
    const QStringList rows = rowsAfter(showRegionalNormatives, "nr_00", "n4 lpu_name kateg otd_type norm");

    EXPECT_THAT(rows.mid(0, 4), ElementsAre("01|Первая||У|100", "|||П|0", "|||О|0", "|||Н|100"));
    // 57 and 58 are not in f14_f_lpu, so each gets a single row. That of 57 shows the 15 of its
    // polyclinic, yet all its 29 enter the last total.
    EXPECT_THAT(rows.mid(12), ElementsAre("||||100", "||В||0", "||Д||3", "57|  нет в справочнике МО|||15",
                                          "58|  нет в справочнике МО|||7", "||||136", "||В||10", "||Д||8"));
    // The run leaves the session on the last organisation listed, not on the 57 it began with.
    EXPECT_EQ(session.dogcod_a, "58");
}

TEST_F(Statements, VolumesAreListedByInsurerAndTotalledWithoutDentistry) {
    addInsurers();
    session.settings.set("insurers/58", "Полис");
    // The total rows carry 2019, the year of organisation 01's row, though the rows of 57 that
    // they add up are of 2020.
    EXPECT_THAT(rowsAfter(statement(acceptedDetail), "st_00", "n2 n4 n1_nam kateg r1 r7 n62"),
                ElementsAre("2020||||2|0|15", "2020||Полис||10|0|90", "2020|||Д|4|0|30", "2020||||3|0|22",
                            "2020||77||1|0|0", "2019|| ИТОГО :||13|0|0", "2019|||В|0|0|0", "2019|||Д|4|0|0"));
    // The last figure is r2 + r4 + r6, here 120 + 0 + 1 = 121. In the detail's table r7 stays 0;
    // the totals statement stores it.
    EXPECT_THAT(output.lastText(), HasText("ИТОГО : все 13,00 120,00 0,00 0,00 0,00 1,00 121,00"));

    EXPECT_THAT(rowsAfter(statement(acceptedTotals), "st_00", "n4 n1_nam r7"),
                ElementsAre("57| Стоматология :|33", "57||0", "57||0", "57| ИТОГО :|121", "57||0", "57||40"));
    EXPECT_THAT(rowsAfter(statement(paidTotals), "st_00", "n4 n1_nam r2 n62"),
                ElementsAre("|Иногородние граждане :|20|15", "57| Стоматология:|0|22", "57||0|0", "57||0|0",
                            "57| ИТОГО :|0|105", "57||0|0", "57||0|30"));
    EXPECT_EQ(rowsAfter(statement(paidDetail), "st_00", "n1_nam").first(), "Иногородние граждане :");
    EXPECT_EQ(rowsAfter(statement(plainPaidDetail), "st_00", "n1_nam").first(), "");
    // The plain totals keep three of the seven rows above, without the nonresidents' row and
    // dentistry. The 105 is 90 + 15.
    EXPECT_THAT(rowsAfter(statement(plainPaidTotals), "st_00", "n4 n62"), ElementsAre("|105", "|0", "|30"));
}

TEST_F(Statements, LaterFilesDeliverCountsInParts) {
    // Here r1 is pe + oe + ne (3 + 2 + 1 = 6), r3 is r3d + r3u (4 + 1 = 5), r5 is r5s + r5u, and
    // n56 is npe + noe + nne.
    st = Table(stSchema("pe oe ne r3d r3u r5s r5u npe noe nne"));
    addVolumes("57", "  ", "   ", " ",
               {{"pe", 3}, {"oe", 2}, {"ne", 1}, {"r3d", 4}, {"r3u", 1}, {"r5s", 2}, {"npe", 7}});
    addVolumes("58", "  ", "   ", " ", {{"noe", 2}, {"nne", 1}});
    addVolumes("58", "56", "   ", " ", {{"npe", 100}});
    addVolumes("58", "56", "118", "В", {{"npe", 9}});

    EXPECT_THAT(rowsAfter(statement(laterAcceptedDetail), "st_00", "r1 r3 r5 n56"),
                ElementsAre("6|5|2|7", "6|5|2|0", "0|0|0|0", "0|0|0|0"));
    const QStringList regional = rowsAfter(showRegionalPaid, "st_00", "n2 n4 n56");
    // The first row adds the blank insurer over both organisations, 7 + 2 + 1 = 10. The total of
    // 110 also has the 100 of insurer 56, while the 9 of dentistry stays in its own В row.
    EXPECT_THAT(regional,
                ElementsAre("|57|10", "2020|57|0", "2020|57|9", "2020|57|0", "2020|57|110", "2020|57|0", "2020|57|0"));

    // This statement needs r1 itself, which these files lack. It must fail without touching the
    // rows of the run before.
    EXPECT_FALSE(press(statement(acceptedTotals)));
    EXPECT_THAT(ui.failures.join(' ').toLower(), HasText("r1"));
    EXPECT_EQ(rowsOf(session.storage.open(session.dataPath("stat/st_00.dbf")), "n2 n4 n56"), regional);
}

TEST_F(Statements, PanelsWorkOnTheOrganisationPickedWithEnter) {
    addOrganisation57();
    addInsurers();
    writeInputs();
    addRow(db.f14_lpu, {{"lpu_cod", "01"}, {"lpu_name", "Первая"}});
    addRow(db.f14_lpu, {{"lpu_cod", "57"}, {"lpu_name", "Городская"}});

    // Row 2 is 57, after 01. Moving to it is not enough: the button pressed before Enter ends in
    // the box, so three presses give two layouts. The second panel works on the same pick without
    // another Enter.
    const Transcript seen = drive(R"(
        row fezu2_f14_tfoms List2 2
        click fezu2_f14_tfoms Command42
        key fezu2_f14_tfoms List2 Enter
        click fezu2_f14_tfoms Command46
        run fezu2_f14_tfoms_s
        click fezu2_f14_tfoms_s Command39)");

    EXPECT_THAT(seen.boxes(), testing::Contains("НЕ НАЙДЕН ДАННЫЙ ЛПУ в NR"));
    EXPECT_THAT(seen.layouts(), ElementsAre("stat_f14_03", "stat_f14_01"));
    EXPECT_THAT(seen.printed("stat_f14_03"), AllOf(HasText("Городская (код 57)"), HasText("105,00")));
}

struct OrganisationStatements : Statements {
    OrganisationStatements() : Statements(Edition::Organisation) {}
};

TEST_F(OrganisationStatements, EntryFormWorksOnTheChosenOrganisationElseOnTheSignedInOne) {
    addInsurers();
    addRow(db.f14_med, {{"lpu_name", "Из формы"}});
    // The form must ignore this 58: it works on 57 until lpucod is set, then on 01.
    session.dogcod_a = "58";
    EXPECT_EQ(rowsAfter(statement(acceptedTotals, Place::EntryForm), "st_00", "n4 r1").at(3), "57|13");
    EXPECT_THAT(output.lastText(), HasText("Из формы (код 57)"));

    session.lpucod = "01    ";
    EXPECT_EQ(rowsAfter(statement(acceptedTotals, Place::EntryForm), "st_00", "n4 r1").at(3), "01|999");
}

TEST_F(Statements, ExtractsOpenInAnotherReader) {
    // xlrd returns numeric cells as floats, which is why a count of 5 is expected as 5.0.
    const auto cells = [this](const QString& file) {
        const QString print = "for row in range(sheet.nrows): print(*sheet.row_values(row), sep='|')";
        return readByXlrd(session.dataPath("out/" + file), print).split('\n', Qt::SkipEmptyParts);
    };
    addSubmission(db.med14_s, "58", {{"lpu_name", "Вторая"}, {"kol_obr_1", 5}, {"staz_5", 6}}, {"2019", "4 ", "12"});
    // Stored without the period chosen below, so it must not appear in the extract.
    addSubmission(db.med14_s, "57", {{"lpu_name", "Первая"}});
    session.setReportingPeriod({"2019", "4 ", "12"});
    run(extractAppeals);
    EXPECT_THAT(cells("OTH_OBR.xls"),
                ElementsAre("lpu_name|lpu_cod|kol_obr_1|staz_5|ds_by_27", "Вторая|58|5.0|6.0|0.0"));

    addOrganisation57();
    press(statement(normativeDetail));
    // Exports the rows of the statement just pressed, so the order of these two steps matters.
    run(extractNormatives("pr_obem_00.xls"));
    EXPECT_THAT(cells("pr_obem_00.xls").value(1), HasText("100|Терапия|В"));
    EXPECT_EQ(ui.texts().last(), R"(СФОРМИРОВАНА ЗАПИСЬ В ПАПКЕ c:\ezu\bd_f14\out\pr_obem_00.xls)");
}

}  // namespace
}  // namespace ezu::statistics
