/*
 * Forms the out-of-area figures of organisations from a register file and checks them field by
 * field. writeRegister writes the register, ui.answers holds the reply to the question about
 * replacing the data, and formOrganisationFigures then fills f14_mtr_00011n. A good register
 * replaces the whole table and closes it with the regional row ww; a refusal or a faulty register
 * must leave the old rows. The last test presses the program's button on a sample region and
 * compares the files on disk.
 */
#include <QDir>
#include <QDirIterator>

#include "admin/sample/sample.h"
#include "normatives/foreign_files.h"
#include "outofarea/figures.h"
#include "platform/files/files.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::outofarea {
namespace {

using normatives::figuresOf;
using normatives::ForeignFile;
using testing::ElementsAre;

const QString registerColumns =
    "kodlpu C(3); q_u N(1,0); profil C(3); kateg N(1,0); kodpric N(1,0); usluga C(1); usl_cod_t C(16)" +
    normatives::numberColumns("kol_op sum_op kd");

const QString question = "ДАННЫЕ ЛПУ ПО ИНОГОРОДНИМ (f14_mtr_00011N) БУДУТ ЗАМЕНЕНЫ ИТОГАМИ РЕЕСТРА:\n%1\nПРОДОЛЖИТЬ ?";

// One organisation for each kind of care. Its rows, by column: code, kind, profile, category (4 children), reason,
// service mark, service code, count, sum, days. The services reference counts A1 as specialised care, B1 not.
const QStringList paidCases{
    // Polyclinic and dentistry.
    "p1|2|01|1|1|||100|1000", "p1|2|19|4|0|||20|200", "p1|2|32|1|2|||7|70", "p1|2|09|4|3|||6|60", "p1|2|37|4|2|||5|50",
    "p1|2|32|1|1|У|A1|4|44", "p1|2|01|1|1|У|B1|3|33", "p1|2|18|1|1|||9|90", "p1|2|18|4|1|У|B1|2|20",
    "p1|2|18|1|0|||8|80",
    // 24-hour hospital: high technology 55, rehabilitation 49.
    "h1|1|01|1|1|||10|1000|50", "h1|1|02|4|1|||3|300.50|12", "h1|1|55|4|1|||2|2000|9", "h1|1|49|1|1|||1|400|14",
    "h1|1|55|1|0|У|A1|5|50.25|7", "h1|1|01|4|2|У|A2|4|40|3",
    // Day hospital, ambulance, and a kind of care that the table does not keep.
    "d1|3|01|1|1|||4|400|40", "d1|3|50|4|1|||2|500.10|20", "d1|3|01|1|0|У|B1|3|30|6", "d1|4||1|1|||7|700",
    "d1|4||4|0|У||1|10", "d1|4||4|1|||2|20", "d1|5|01|1|1|||99|99|99",
    // Not an organisation.
    "ww|1|01|1|1|||1000|1000|1000"};

struct RegisterTotals : FundTest {
    // Overwrites the register of an earlier call, so a test can go through several in turn. Other
    // columns can be passed for a faulty or finer layout; the cells in rows must then follow their
    // order.
    void writeRegister(const QStringList& rows, const QString& columns = registerColumns) {
        normatives::writeForeignFiles(session, {ForeignFile{"IMPORT/REETERR.DBF", columns, rows}});
    }
    QString registerPath() const { return session.dataPath("IMPORT/REETERR.DBF"); }
};

// Three rules show in h1. Money counts from its six rows: 1000 + 300.50 + 2000 + 400 + 50.25 + 40
// = 3790.75. Cases leave out the row with reason 0: 10 + 3 + 2 + 1 + 4 = 20. Days leave out the
// rows marked У: 50 + 12 + 9 + 14 = 85.
TEST_F(RegisterTotals, EveryFigureIsItsTotalOfTheRegister) {
    writeRegister(paidCases);
    addRow(db.usl0, {{"usl_cod_t", "A1"}, {"usl_norm", 2}});
    addRow(db.usl0, {{"usl_cod_t", "B1"}, {"usl_norm", 1}});
    // Both old rows must go: 57 does not occur in the register, and ww is formed anew.
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "57"}, {"staz_6_2", 5}});
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "ww"}, {"staz_6_2", 5}});
    ui.answers = {Answer::Yes};

    run(formOrganisationFigures);

    // The number in the closing box, 3, stands for d1, h1 and p1 and leaves out ww.
    EXPECT_THAT(
        ui.boxes,
        ElementsAre(
            Box{question.arg(QDir::toNativeSeparators(registerPath())), Icon::Question, "ВНИМАНИЕ !!!!!!"},
            Box{"СФОРМИРОВАНЫ ДАННЫЕ ПО ИНОГОРОДНИМ. КОЛИЧЕСТВО ЛПУ: 3", Icon::Information, "ВНИМАНИЕ !!!!!!"}));
    // In p1 the reason picks the fields: 0 and 1 give amb_15_6, 100 + 20 + 9 + 8 = 137; 2 gives
    // amb_27_6, 7 + 5 = 12; 3 gives amb_22_6, 6. Rows marked У add their money to amb_15_9 but no
    // cases to amb_15_6. amb_21_9 takes the 44 of A1 but not the 33 of B1: 1000 + 200 + 44 = 1244.
    QStringList formed;
    // The register's own ww row is ignored: staz_6_2 of the regional row is the 85 of h1, not
    // 1085. That row carries a part of the fields, so staz_05_9 does not appear in it.
    for (const Record& row : db.f14_mtr_00011n.records()) formed << row.trimmed("lpu_cod") + ": " + figuresOf(row);
    EXPECT_THAT(
        formed,
        ElementsAre("d1: ds_by_27=6 ds_by_29=930.10 ds_by_28=60 ds_by_27_2=6 ds_by_28_2=60 ds_by_27d=2 "
                    "ds_by_29d=500.10 ds_by_28d=20 ds_by_44=2 ds_by_46=20 ds_by_27_3=2 ds_by_28_3=20 ds_by_29_4=500.10 "
                    "s_dom_46=9 s_dom_422=730 s_dom_425=9 s_dom_46_1=9 s_dom_45_1=2 s_dom_423=30 s_dom_46_2=2",
                    "h1: staz_05_6=20 staz_05_9=3790.75 staz_06_6=9 staz_06_9=2340.50 staz_09_6=9 staz_09_9=2340.50 "
                    "staz_6_2=85 staz_11=21 staz_5_2=9 staz_09=4 staz_15_6v=2 staz_15_9v=2050.25 staz_15_6d=2 "
                    "staz_15_9d=2000 staz_6_2v=9 staz_11v_d=9 staz_08_6=1 staz_08_9=400 staz_6_2p=14",
                    "p1: amb_15_6=137 amb_15_9=1467 amb_27_6=12 amb_27_9=120 amb_22_6=6 amb_22_9=60 amb_23_2=137 "
                    "amb_17_3=1467 amb_28_5=12 amb_32_5=120 amb_27_2=6 amb_26_5=60 amb_23=20 amb_17_1=220 amb_28_2=5 "
                    "amb_29_5=50 amb_27=6 amb_24_5=60 amb_21_6=120 amb_21_9=1244 amb_18_6=20 amb_18_9=200 "
                    "amb_16_9=44 amb_28_6=7 amb_28_9=70 amb_17_6=5 amb_17_9=50 amb_19_6=5 amb_19_9=50 "
                    "st_3_91=11 st_3_41=110 st_3_91d=2 st_3_41d=20",
                    "ww: staz_06_6=9 staz_06_9=2340.50 staz_09_6=9 staz_09_9=2340.50 staz_6_2=85 staz_11=21 "
                    "staz_5_2=9 amb_21_6=120 amb_21_9=1244 amb_18_6=20 amb_18_9=200"));
}

// The figures that the fixture above leaves at zero, one register row at a time.
TEST_F(RegisterTotals, EachRowLandsInTheFieldsOfItsKindProfileContactAndAge) {
    // The cells are those of the register without the code, which the loop puts in front as x1.
    // For profile 70, reason 0 and the mark У leave money and services: 25 in staz_05_9 and 2 in
    // staz_5_2, but no cases, and none of the 3 days.
    const std::pair<QString, QString> cases[]{
        {"2|05|1|2|||3|30", "amb_27_6=3 amb_27_9=30 amb_28_5=3 amb_32_5=30 amb_32_6=3 amb_32_9=30"},
        {"2|05|4|2|||1|10",
         "amb_27_6=1 amb_27_9=10 amb_28_5=1 amb_32_5=10 amb_28_2=1 amb_29_5=10 amb_32_6=1 amb_32_9=10 amb_29_6=1 "
         "amb_29_9=10"},
        {"2|05|4|3|||2|20",
         "amb_22_6=2 amb_22_9=20 amb_27_2=2 amb_26_5=20 amb_27=2 amb_24_5=20 amb_26_6=2 amb_26_9=20 amb_24_6=2 "
         "amb_24_9=20"},
        {"2|32|4|3|||6|60",
         "amb_22_6=6 amb_22_9=60 amb_27_2=6 amb_26_5=60 amb_27=6 amb_24_5=60 amb_23_6=6 amb_23_9=60"},
        {"2|18|4|2|||4|40",
         "amb_27_6=4 amb_27_9=40 amb_28_5=4 amb_32_5=40 amb_28_2=4 amb_29_5=40 st_3_49=4 st_3_50=40 st_3_49d=4 "
         "st_3_50d=40"},
        {"2|18|1|3|У|B1|5|50", "amb_22_9=50 amb_26_5=50 st_3_45=5 st_3_46=50"},
        // A specialised service counts in the specialised primary care's sums whatever its profile.
        {"2|18|4|1|У|A1|1|15",
         "amb_15_9=15 amb_17_3=15 amb_17_1=15 amb_21_9=15 amb_18_9=15 st_3_91=1 st_3_41=15 st_3_91d=1 st_3_41d=15"},
        {"1|70|4|0|У|A1|2|25|3",
         "staz_05_9=25 staz_06_9=25 staz_09_9=25 staz_5_2=2 staz_09=2 staz_15_9v=25 staz_15_9d=25"},
        {"1|48|4|1|||1|100|10",
         "staz_05_6=1 staz_05_9=100 staz_06_6=1 staz_06_9=100 staz_09_6=1 staz_09_9=100 staz_6_2=10 staz_11=10 "
         "staz_08_6=1 staz_08_9=100 staz_08_6d=1 staz_08_9d=100 staz_6_2p=10 staz_11p_d=10"},
        {"3|49|4|2|У|B1|3|30|5",
         "ds_by_27=3 ds_by_29=30 ds_by_27_2=3 ds_by_27d=3 ds_by_29d=30 ds_by_44=3 ds_by_29_4=30"},
    };
    addRow(db.usl0, {{"usl_cod_t", "A1"}, {"usl_norm", 2}});
    addRow(db.usl0, {{"usl_cod_t", "B1"}, {"usl_norm", 1}});
    for (const auto& [paid, figures] : cases) {
        SCOPED_TRACE(paid.toStdString());
        writeRegister({"x1|" + paid});
        // The question comes up in each round, so the answer is given anew.
        ui.answers = {Answer::Yes};

        run(formOrganisationFigures);

        // x1 has to be first although it sorts after ww: the regional row stands behind the
        // organisations whatever their codes are.
        EXPECT_EQ(figuresOf(db.f14_mtr_00011n.first()), figures);
    }
}

// The finer column depends on numberColumns writing sum_op as N(14,2). If that text did not match,
// replace would change nothing and the third decimal would have no room. The regional row shows
// the 3 days but zeros for the two fields that it does not carry.
TEST_F(RegisterTotals, AmountsFinerThanKopecksAreRoundedOnceForTheOrganisation) {
    // 3 × 1.004 = 3.012, which is 3.01; rounding case by case would lose the kopeck and give 3.00.
    writeRegister({"h1|1|01|1|1|||1|1.004|1", "h1|1|01|1|1|||1|1.004|1", "h1|1|01|1|1|||1|1.004|1"},
                  QString(registerColumns).replace("sum_op N(14,2)", "sum_op N(14,3)"));
    ui.answers = {Answer::Yes};

    run(formOrganisationFigures);

    EXPECT_THAT(rowsOf(db.f14_mtr_00011n, "lpu_cod staz_05_6 staz_05_9 staz_6_2"),
                ElementsAre("h1|3|3.01|3", "ww|0|0|3"));
}

TEST_F(RegisterTotals, NoOrAFaultyRegisterLeavesTheFiguresAsTheyWere) {
    // An empty failure means that the call is expected to succeed and still change nothing, as
    // after the answer No.
    struct Case {
        const char* what;
        QString columns;
        QStringList rows;
        Answer answer;
        const char* failure;
    };
    // The register with 571 has a good row for h1 in front, which must not be written either. The
    // large sum can be read, because its column is widened to 19 places, and fails when it reaches
    // staz_05_9.
    const Case cases[]{
        {"answered No", registerColumns, {"h1|1|01|1|1|||10|1000|50"}, Answer::No, ""},
        {"the older register, without days",
         "kodlpu C(3); q_u N(1,0); profil C(3); kateg N(1,0)" + normatives::numberColumns("kol_op sum_op"),
         {"h1|1|01|1|10|1000"},
         Answer::Yes,
         "kodpric"},
        {"a code of three characters",
         registerColumns,
         {"h1|1|01|1|1|||10|1000|50", "571|1|01|1|1|||1|1|1"},
         Answer::Yes,
         "571"},
        {"a sum too large for its field",
         QString(registerColumns).replace("sum_op N(14,2)", "sum_op N(19,2)"),
         {"h1|1|01|1|1|||1|1234567890123.45|1"},
         Answer::Yes,
         "staz_05_9"},
    };
    addRow(db.f14_mtr_00011n, {{"lpu_cod", "57"}, {"staz_6_2", 5}});
    for (const Case& faulty : cases) {
        SCOPED_TRACE(faulty.what);
        writeRegister(faulty.rows, faulty.columns);
        ui.answers = {faulty.answer};
        // Failures gather over the rounds, so a text left from the last case could satisfy this
        // one.
        ui.failures.clear();

        EXPECT_EQ(attempt(formOrganisationFigures), QString(faulty.failure).isEmpty());

        EXPECT_THAT(rowsOf(db.f14_mtr_00011n, "lpu_cod staz_6_2"), ElementsAre("57|5"));
        if (*faulty.failure) {
            EXPECT_THAT(ui.failures.join(' '), HasText(faulty.failure));
        }
    }
}

QString click(int button) {
    return QString("click fezu2_f14_tfoms Command%1\n").arg(button);
}

/// Every file under the folder, by its path there, with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder) {
    // Paths are the keys, so comparing two such maps finds added, removed and changed files alike.
    std::map<QString, QByteArray> files;
    for (QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories); found.hasNext();) {
        const QString path = found.next();
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

TEST(OutOfAreaFiguresOfTheSampleRegion, FormedOnYesAndUntouchedOnNo) {
    const QTemporaryDir root;
    admin::createSample(root.path(), Edition::Fund);
    const QString signIn = signInLines(Edition::Fund, "TFOMSV", "12345") + '\n';
    const QString figuresPath = root.filePath("bd_f14/f14_mtr_00011N.dbf");
    const auto before = filesUnder(root.path());

    // The refusal has to run first, while the folder is still as it was created; both runs start
    // the program on the same folder.
    EXPECT_THAT(driveFromStart(root.path(), Edition::Fund, signIn + "answer no\n" + click(99)).boxes(),
                ElementsAre(HasText("ПРОДОЛЖИТЬ ?")));
    auto after = filesUnder(root.path());
    after.erase("bd_f14/InStaff.log");  // the sign-in is noted whatever follows
    EXPECT_TRUE(after == before);

    EXPECT_THAT(driveFromStart(root.path(), Edition::Fund, signIn + "answer yes\n" + click(99)).boxes(),
                ElementsAre(HasText("ПРОДОЛЖИТЬ ?"), "СФОРМИРОВАНЫ ДАННЫЕ ПО ИНОГОРОДНИМ. КОЛИЧЕСТВО ЛПУ: 3"));
    const Table figures = Table::read(figuresPath);
    const Table paidCases = Table::read(root.filePath("bd_f14/IMPORT/REETERR.DBF"));
    EXPECT_THAT(rowsOf(figures, "lpu_cod"), ElementsAre("03", "04", "10", "ww"));
    for (const Record& row : figures.records()) {
        // The regional row has no register rows of its own to compare with.
        if (row.trimmed("lpu_cod") == "ww") continue;
        SCOPED_TRACE(row.trimmed("lpu_cod").toStdString());
        const Records hospital = paidCases.where(
            [&](const Record& paid) { return paid.text("kodlpu") == row.text("lpu_cod") && paid.number("q_u") == 1; });
        // Without this check a filter that matched nothing would compare 0 with 0 and pass.
        EXPECT_FALSE(row.number("staz_6_2").isZero());
        // Equality with the plain sum of kd holds as long as the hospital rows marked У carry no
        // days, since staz_6_2 would leave those out.
        EXPECT_EQ(row.number("staz_6_2"), sumOf(hospital, "kd"));
        EXPECT_EQ(row.number("staz_05_9"), sumOf(hospital, "sum_op"));
    }
}

}  // namespace
}  // namespace ezu::outofarea
