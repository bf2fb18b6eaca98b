/*
 * Rebuilds the volume table st_nr_s from four foreign files under different BuildRules and checks
 * the rows that result. The fixture writes the files, points per_2 and per_3 of prom_f14 at two of
 * them and seeds one old row; build applies the rules, and row and keys look into the table. Tests
 * that need other input change a file or a path after the fixture and before the build. A
 * completed build replaces the table, while input that cannot be read leaves the seeded row.
 */
#include "normatives/volume_build.h"

#include "db/volumes.h"
#include "normatives/foreign_files.h"
#include "platform/files/files.h"

namespace ezu::normatives {
namespace {

using testing::ElementsAre;

const QString nrColumns = "n4 C(2); otd_cod C(3); otd_type C(1); kateg C(1)" +
                          numberColumns("norm prinito pr_ig predst iskl_ex iskl_ob") +
                          "; n2 C(4); n3_start C(2); n3_end C(2)";
const QString stKey = "n4 C(2); n1 C(2); otd_cod C(3); kateg C(1)";

// Organisation 57 has everything, 40 is a dental clinic, and 12 has no dentistry and gives the period.
const ForeignFile nr{"IMPORT/NR06.dbf",
                     nrColumns,
                     {"57|301|||50|45|2|48|2|1", "57|101|П||100|90|5|96|4|2", "57|101|П|В|70|60", "57|101|П|Д|30|28|1",
                      "57|132|О||20|18|3", "57|130|П||10|9|2", "57|130|П|Д|4|3|1", "57|118|П||40|36|4",
                      "57|118|П|Д|12|11|2", "57|201|||8|7", "40|118|Н||60|55", "12|101|||5|4|||||2020|1|6"}};
const ForeignFile st{
    "IMPORT/ST06.dbf",
    stKey + numberColumns("r1 r2 n56 n57 r5 r6 n60 n61 r3 r4 n58 n59 n62"),
    {"57||||9|9.99|2|20.02|0|0|1|300", "57|56|||100|1000.10|95|950.05|40|8000|39|7800|7|0|6|60|8810.05",
     "40|56|||55|550|50|500", "40|56|118||55|550|50|500", "57|58|||53|500.01|50|470",
     "57|56||Д|42|400|41|390|10|2000|9|1900", "57|56||В|1|1|1|1", "57|56|118||36|360.06|35|350",
     "57|56|118|Д|11|110|10|100", "12|56|||4|40|4|40", "77|56|||1|1|1|1"}};
const ForeignFile reeterr{"IMPORT/REETERR.dbf",
                          "kodlpu C(3); q_u N(1,0); profil C(3); kateg N(1,0)" + numberColumns("kol_op sum_op"),
                          {"57|2| 18|4|1|10.10", "57|2|32|1|2|20.20", "57|2|35|4|3|30.30", "57|1|32|1|4|400",
                           "57|4|01|1|9|999", "57|2|18|1|1|5", "40|2|18|1|6|66"}};
const ForeignFile perLpu4{"IMPORT/PER_LPU4.dbf",
                          "cd C(2)" + numberColumns("sum sum1 sum2 sum3 sum4 sum5 sum6"),
                          {"57|1|1|1|1|1|1|1", "12|5|5", "57|21|1|2|3|4|5|6"}};

const FieldList accepted = fieldsNamed("r1 r2 r1_d r2_d n56 n57 n56_d n57_d n56ig n57ig");

struct VolumeBuild : FundTest {
    VolumeBuild() {
        writeForeignFiles(session, {nr, st, reeterr, perLpu4});
        setFields(db.prom_f14.first(), {{"per_2", session.dataPath(st.path)}, {"per_3", session.dataPath(nr.path)}});
        addRow(db.st_nr_s, {{"n4", "00"}, {"otd_cod", "  1"}});
    }

    QString build(const BuildRules& rules) {
        QString status;
        run([&](Session&) { status = rebuildVolumes(session, rules); });
        return status;
    }

    // kod0 stays set for later builds of the same test.
    QString buildFor(const QString& code, const BuildRules& rules) {
        session.kod0 = code;
        return build(rules);
    }

    Record row(const QString& code, const QString& careClass, const QString& type = " ") {
        return classRow(db.st_nr_s, code, careClass, type);
    }

    // Rows are listed in table order, so the expected strings also fix the sorting: 12 before 40
    // before 57, and 118 before the blank-padded 1.
    QString keys() {
        QStringList keys;
        for (const Record& row : db.st_nr_s.records()) {
            keys << row.text("n4") + ":" + row.text("otd_cod").trimmed() + row.trimmed("otd_type");
        }
        return keys.join(' ');
    }
};

TEST_F(VolumeBuild, RegionGetsEveryFigureToTheKopeck) {
    addRow(db.dt0000, {{"codlpu", "57"}});
    EXPECT_EQ(build(builds::st_nr_zag_tfoms()), "Успешная обработка    !!!!!!   ");

    EXPECT_THAT(ui.boxes, ElementsAre(Box{"ЗАПРОС ОБРАБОТАН", Icon::Question, "ВНИМАНИЕ !!!!!!"}));
    EXPECT_TRUE(db.dt0000.isEmpty());
    EXPECT_EQ(keys(), "12:1 40:118 40:1 57:118 57:1 57:2 57:3");
    // The NR rows of 57 hold no period; 2020 and 6 come from the row of 12.
    EXPECT_EQ(row("57", "  3").text("n2") + row("57", "  3").text("n3_end"), "20206 ");

    // Classes 1 and 118 carry the same values here. pr_ig132s sums pr_ig over departments 101, 132
    // and 130, 5 + 3 + 2 = 10, while pr_ig129s is the 4 of department 118.
    const QString ofBothRows =
        "prinito_29=9 prinito_32=18 prinitod29=3 pr_ig129=2 pr_ig132=3 pr_ig129d=1 "
        "pr_ig132s=10 pr_ig132sd=2 pr_ig129s=4 pr_ig129sd=2 ";
    EXPECT_EQ(figuresOf(row("57", "  1")),
              "norm=130 predst=96 iskl_ex=4 iskl_ob=2 prinito=117 norm_d=34 prinito_d=31 " + ofBothRows +
                  "r1=117 r2=1140.05 r1_d=31 r2_d=290 n56=147 n57=1440.07 n56_d=41 n57_d=390 n56ig=2 n57ig=20.02 "
                  "sum_ing0=50.50 kol_op0=5 sum_ing_d=30.30 kol_op1=3 sum_ing29=30.30 sum_ing32=20.20 kol_129=3 "
                  "kol_132=2");
    // In REETERR profile 18 goes to class 118, 10.10 + 5 = 15.10; profiles 32 and 35 go to class
    // 1, 20.20 + 30.30 = 50.50.
    EXPECT_EQ(figuresOf(row("57", "118")), "norm=40 prinito=36 norm_d=12 prinito_d=11 " + ofBothRows +
                                               "r1=36 r2=360.06 r1_d=11 r2_d=110 n56=35 n57=350 n56_d=10 n57_d=100 "
                                               "sum_ing0=15.10 kol_op0=2 sum_ing_d=10.10 kol_op1=1");
    // A count without a sum is not written.
    EXPECT_EQ(figuresOf(row("57", "  2")), "norm=8 prinito=7");
    // The later PER_LPU4 row of 57 wins, so zum0 is 21 and not 1.
    EXPECT_EQ(figuresOf(row("57", "  3")),
              "norm=50 predst=48 iskl_ex=2 iskl_ob=1 prinito=45 pr_ig132s=2 r1=40 r2=8000 r1_d=10 r2_d=2000 n56=40 "
              "n57=8100 n56_d=9 n57_d=1900 n56ig=1 n57ig=300 sum_ing0=400 kol_op0=4 "
              "zum0=21 zum1=1 zum2=2 zum3=3 zum4=4 zum5=5 zum6=6");
    // The dental clinic keeps its dentistry in class 1: r1 is 55, not 55 - 55 = 0, and the profile
    // 18 payment of 66 lands here too.
    EXPECT_EQ(figuresOf(row("40", "  1")), "r1=55 r2=550 n56=50 n57=500 sum_ing0=66 kol_op0=6");
    EXPECT_EQ(figuresOf(row("12", "  1")), "norm=5 prinito=4 r1=4 r2=40 n56=4 n57=40");
}

TEST_F(VolumeBuild, OrganisationBuildsDifferInWhatTheyCarry) {
    const FieldList differing = FieldList{"norm_d", "pr_ig132s", "pr_ig118d"} + accepted;

    buildFor("57", builds::st_nr_zag());
    EXPECT_EQ(keys(), "57:118 57:1 57:2 57:3");
    EXPECT_EQ(row("57", "  1").text("n2"), "2020");
    EXPECT_EQ(row("57", "118").number("norm_d"), 0);
    EXPECT_EQ(figuresOf(row("57", "  1"), differing),
              "norm_d=34 pr_ig132s=10 pr_ig118d=2 r1=117 r2=1140.05 r1_d=31 r2_d=290 n56=147 n57=1440.07 n56ig=2 "
              "n57ig=20.02");

    // This build also adds r1 and r2 of the row with a blank n1, 117 + 9 = 126 and 1140.05 + 9.99
    // = 1150.04, and takes no 118 off r2_d, which stays 400.
    buildFor("57", builds::st_nr_zag_st());
    EXPECT_EQ(figuresOf(row("57", "  1"), differing), "norm_d=34 r1=126 r2=1150.04 r2_d=400 n56=147 n57=1440.07");
    EXPECT_EQ(ui.boxes.back().icon, Icon::Information);

    // The extra row of type П holds departments 101 and 130 but not 132, whose type is О: norm is
    // 100 + 10 = 110.
    buildFor("57", builds::st_nr_zag_n());
    EXPECT_EQ(keys(), "57:118 57:118П 57:1 57:1П 57:2 57:3");
    EXPECT_EQ(row("57", "  1").number("r2_d"), 290);
    EXPECT_EQ(figuresOf(row("57", "  1", "П")),
              "norm=110 predst=96 iskl_ex=4 iskl_ob=2 prinito=99 norm_d=34 prinito_d=31 prinito_29=9 prinitod29=3");

    // No clinic keeps its dentistry here, which leaves this one no polyclinic care.
    buildFor("40", builds::st_nr_zag());
    EXPECT_EQ(figuresOf(row("40", "  1"), accepted), "");

    // 77 is in ST06 but not in NR06, and ST06 alone creates no rows. The build ends with an empty
    // table and does not keep the rows of 40.
    EXPECT_EQ(buildFor("77", builds::st_nr_zag()), "Неуспешная обработка  !!!!!!   ");
    EXPECT_EQ(keys(), "");
}

// The only NR row left is a Д row of department 118. The regional build makes a 118 row from it;
// the other build gives class 1 alone.
TEST_F(VolumeBuild, ChildrensRowsAloneCountOnlyInTheRegionalBuild) {
    writeForeignFiles(session, {{nr.path, nr.columns, {"57|118||Д|12|11"}}});
    build(builds::st_nr_zag_tfoms());
    EXPECT_EQ(keys(), "57:118 57:1");
    buildFor("57", builds::st_nr_zag());
    EXPECT_EQ(keys(), "57:1");
}

// In this layout r1 has to be summed from pe, oe and ne: 100 + 30 + 20 = 150, less the 30 + 4 + 2
// = 36 of 118, gives 114. n56 is 90 + 29 + 19 plus the 1 of the row with a blank n1, 139. A typed
// row takes its own column, so О shows oe=30.
TEST_F(VolumeBuild, LoadFormReadsTheLaterLayoutAndAddsTypedRows) {
    const QString columns = "pe oe ne r2 npe noe nne n57 r5s r5u r6 n60 n61 r3d r3u r4 n58 n59 n62";
    writeForeignFiles(session, {{st.path,
                                 stKey + numberColumns(columns),
                                 {"57|56|||100|30|20|1500|90|29|19|1400|35|5|8000|39|7800|4|3|70|6|60|9260",
                                  "57||||0|0|0|0|1|0|0|10", "57|56|118||30|4|2|360|29|3|1|350"}}});
    build(builds::forLoadForm(builds::st_nr_zag_tfoms()));

    EXPECT_THAT(keys(), HasText("57:118 57:118П 57:118О 57:118Н 57:118У 57:1 57:1П 57:1О 57:1Н 57:1У 57:2 57:3"));
    const auto statistics = [&](const QString& careClass, const QString& type) {
        return figuresOf(row("57", careClass, type), FieldList{"prinito"} + accepted + volumeFields::statistics());
    };
    EXPECT_EQ(statistics("  1", " "),
              "prinito=117 r1=114 r2=1140 n56=139 n57=1410 n56ig=1 n57ig=10 "
              "pe=100 oe=30 ne=20 npe=91 noe=29 nne=19");
    EXPECT_EQ(statistics("  1", "О"), "prinito=18 oe=30 noe=29");
    EXPECT_EQ(statistics("118", "П"), "prinito=36 pe=30 npe=29");
    EXPECT_EQ(statistics("  2", " "), "prinito=7 r1=7 r2=70 n56=6 n57=60 r3d=4 r3u=3 r4=70");
    EXPECT_EQ(statistics("  3", " "),
              "prinito=45 r1=40 r2=8000 n56=39 n57=7800 r5s=35 r5u=5 r6=8000 n58=6 n59=60 n60=39 n61=7800 n62=9260");

    // The other builds know the earlier layout only.
    EXPECT_FALSE(attempt(volumeBuild(builds::st_nr_zag_tfoms())));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("ST06.dbf")));
}

// PER_LPU4 is still broken in the second half, yet the failure has to name ST06 alone, so ST06
// must be read first and end the build.
TEST_F(VolumeBuild, BadInputLeavesTheOldTable) {
    const auto expectFailure = [&](const QString& file) {
        ui.clear();
        EXPECT_FALSE(attempt(volumeBuild(builds::st_nr_zag_tfoms())));
        EXPECT_THAT(ui.failures, ElementsAre(HasText(file)));
        EXPECT_THAT(ui.boxes, ElementsAre());
        EXPECT_EQ(keys(), "00:1");
    };
    writeForeignFiles(session, {{perLpu4.path, "cd C(2)", {"57"}}});
    expectFailure("PER_LPU4");

    const QString path = session.dataPath(st.path);
    writeFile(path, readFile(path).chopped(200));
    expectFailure("ST06");
}

// A lowercase nr06 and an empty path are refused with the box alone. NR07 has the right stem but
// no file behind it, which adds a failure with its name.
TEST_F(VolumeBuild, RefusesAPathWithoutItsStemOrItsFile) {
    const auto failuresWith = [&](const char* path) {
        ui.clear();
        db.prom_f14.first().set("per_3", path);
        attempt(volumeBuild(builds::st_nr_zag_tfoms()));
        EXPECT_THAT(ui.texts(), ElementsAre(HasText("НЕПРАВИЛЬНО УКАЗАН ПУТЬ")));
        EXPECT_EQ(keys(), "00:1");
        return ui.failures;
    };
    EXPECT_THAT(failuresWith(R"(c:\ezu\bd_f14\import\nr06.dbf)"), ElementsAre());
    EXPECT_THAT(failuresWith(""), ElementsAre());
    EXPECT_THAT(failuresWith(R"(c:\ezu\bd_f14\import\NR07.dbf)"), ElementsAre(HasText("NR07.dbf")));
}

}  // namespace
}  // namespace ezu::normatives
