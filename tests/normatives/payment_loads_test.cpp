/*
 * Writes small foreign dbf files into the session's data folder, runs the payment loads on them
 * and compares the resulting figures, names, boxes and failures. The expected texts count on
 * figuresOf leaving out figures that are zero. The insurer tests share seven files and two old
 * rows from their fixture; the fund tests write their own files and read the results back from
 * disk.
 */
#include "normatives/payment_loads.h"

#include "db/payments.h"
#include "normatives/foreign_files.h"
#include "normatives/preparation.h"
#include "platform/files/files.h"

namespace ezu::normatives {
namespace {

using testing::ElementsAre;

struct InsurerLoad : FundTest {
    InsurerLoad() {
        std::vector<ForeignFile> files;
        for (int number = 1; number <= 7; ++number) {
            files.push_back({QString("smo_itog/smo%1.dbf").arg(number),
                             "column0 C(4); column1 C(20)" + numberColumns("column2 column3 column4")});
        }
        // Code 57 comes twice, the second time with a leading blank, and the later row must win:
        // 1.01, 2 and 3, not the nines. Its name differs from the one in the table, which must
        // stay.
        files[0].rows = QStringList{"57|Иное имя|9|9|9", " 57|Иное имя|1.01|2|3"};
        files[3].rows = QStringList{"12|Новая|10|0|30"};
        files[6].rows = QStringList{"12|Другая|0|5|0", "57||100"};
        writeForeignFiles(session, files);
        // The 999 of ww and the sevens of 57 are old contents. A replacing load clears them; an
        // updating one keeps the sevens.
        addRow(db.smo_itg_2009, {{"kod", "ww"}, {"s_itg_itg", 999}});
        addRow(db.smo_itg_2009, {{"kod", "57"}, {"naim", "Больница"}, {"s_col_s", 7}, {"s_col_itg", 7}});
    }
};

// A file's three numbers are p, ds and s. For 12 the fourth file gives 10 + 0 + 30 = 40 and the
// seventh gives 5, so s_itg_itg is 45. s_sum_lpu runs on through the codes: 45 for 12, then 45 +
// 106.01 = 151.01 for 57, and the same for ww, which adds nothing.
TEST_F(InsurerLoad, ReplacesEveryGroupAndTotalsInCodeOrder) {
    run(replaceInsurerPayments);
    EXPECT_EQ(figuresOf(insurerPayments(db, "12")),
              "s_r_p=10 s_r_s=30 s_r_itg=40 s_vsk_ds=5 s_vsk_itg=5 "
              "s_itg_p=10 s_itg_ds=5 s_itg_s=30 s_itg_itg=45 s_sum_lpu=45");
    EXPECT_EQ(figuresOf(insurerPayments(db, "57")),
              "s_ros_p=1.01 s_ros_ds=2 s_ros_s=3 s_ros_itg=6.01 s_vsk_p=100 s_vsk_itg=100 "
              "s_itg_p=101.01 s_itg_ds=2 s_itg_s=3 s_itg_itg=106.01 s_sum_lpu=151.01");
    EXPECT_EQ(figuresOf(insurerPayments(db, "ww")), "s_sum_lpu=151.01");
    EXPECT_EQ(insurerPayments(db, "12").trimmed("naim") + insurerPayments(db, "57").trimmed("naim"), "НоваяБольница");
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"Запрос Успешно Отработан", Icon::Information, "ВНИМАНИЕ", 3000}));
}

// The old s_col_itg of 7 stays and enters the total: 106.01 + 7 = 113.01.
TEST_F(InsurerLoad, ModuleKeepsWhatNoFileMentions) {
    run(updateInsurerPayments);
    EXPECT_EQ(insurerPayments(db, "57").number("s_itg_itg"), 113.01_d);
    EXPECT_THAT(ui.boxes, ElementsAre());
}

// Four readable files come before the absent one, so a load that wrote as it read would already
// have changed the table. The two loads report differently: one returns false with a box, the
// other ends in a failure.
TEST_F(InsurerLoad, MissingFileChangesNothing) {
    removeFile(session.dataPath("smo_itog/smo5.dbf"));
    run([](Session& running) { EXPECT_FALSE(replaceInsurerPayments(running)); });
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)", Icon::Stop, "smo5.DBF"}));
    EXPECT_FALSE(attempt(updateInsurerPayments));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("smo5")));
    EXPECT_EQ(figuresOf(insurerPayments(db, "57")), "s_col_s=7 s_col_itg=7");
}

using FundPayments = FundTest;

// For 57 the later row of the first file counts, and the second file adds 10 and 0.50: 11.50 + 2 +
// 3 = 16.50. raz_0 is sum_tfoms less sum_itg, 20 - 16.50 = 3.50. Code 99 is in per_lpu4 alone and
// gets no row. The second run must not add to the result of the first.
TEST_F(FundPayments, FirstFileReplacesAndSecondAdds) {
    const QString columns = "cod C(2); naim C(20)" + numberColumns("sum_pol sum_staz sum_dnst");
    writeForeignFiles(session, {{"smo_itog/tfoms1.dbf", columns, {"57|Первое|9|9|9", "57|Второе|1|2|3"}},
                                {"smo_itog/tfoms2.dbf", columns, {"57|Третье|10", "12|Новая|0|5", "57||0.50"}},
                                {"IMPORT/per_lpu4.dbf", "cd C(2)" + numberColumns("sum2"), {"57|20", "99|1"}}});
    run(totalFundPayments);
    run(totalFundPayments);

    const Table totals = Table::read(session.dataPath("tfoms_2008.dbf"));
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals.first().trimmed("naim"), "Первое");
    EXPECT_EQ(figuresOf(totals.first()), "sum_pol=11.50 sum_staz=2 sum_dnst=3 sum_itg=16.50 sum_tfoms=20 raz_0=3.50");
    EXPECT_EQ(figuresOf(totals.last()), "sum_staz=5 sum_itg=5 raz_0=-5");
}

// For 57, categories 1, 2 and 3 of sborka make 1.10 + 2 + 3 = 6.10, and 4, 5 and 6 make sum3 =
// 150. sum is 6000 + 6.10 + 150 + 700 + 800 = 7656.10, without the 55 of sum5. sum_s joins three
// sources: 3000 + 2 + 40 = 3042.
TEST_F(FundPayments, PreparationFolderIsTotalledByCategory) {
    const QString folder = "podgotovka_06_2010/";
    writeForeignFiles(
        session, {{folder + "st_nr_s.dbf",
                   "n4 C(2); otd_cod C(3)" + numberColumns("r2 n56 n57 norm prinito"),
                   {"57|  2|9|9|9|9|9", "57|  4|8", "57|  2|1|2|3|4|5", "12|118|6"}},
                  {folder + "sborka.dbf",
                   "cod_lpu C(2); naim_0 C(20); kateg_0 C(1)" + numberColumns("summa"),
                   {"57||1|1", "57||1|0.10", "57||2|2", "57||3|3", "57||4|40", "57||5|50", "57||6|60", "57||7|700",
                    "57||8|800", "12|Новая|9|5"}},
                  {folder + "smo_itg_2009.dbf",
                   "kod C(2)" + numberColumns("s_itg_p s_itg_ds s_itg_s s_itg_itg"),
                   {"57|1000|2000|3000|6000"}},
                  {folder + "tfoms_2009.dbf",
                   "cod C(2); naim C(20)" + numberColumns("sum_pol1 sum_pol sum_staz sum_dnst sum_itg"),
                   {"57||77"}},
                  {folder + "per_lpu4.dbf",
                   "cd C(2); naim C(20)" +
                       numberColumns("sum5 sum sum1 sum2 sum3 sum4 sum6 sum3_s sum3_p sum3_d_s sum_s sum_p sum_ds"),
                   {"57||55", "12"}}});
    run(prepareTotals);

    const auto written = [&](const QString& name) { return Table::read(session.dataPath(folder + name)); };
    EXPECT_EQ(figuresOf(written("st_nr_s_0.dbf").first()), "r2_118=6");
    EXPECT_EQ(figuresOf(written("st_nr_s_0.dbf").last()), "r2_dn_st=1 n56_dn_st=2 n57_dn_st=3 norm_dnst=4 prin_dnst=5");
    EXPECT_EQ(figuresOf(written("tfoms_2009.dbf").first()),
              "sum_pol1=77 sum_pol=1.10 sum_staz=2 sum_dnst=3 sum_itg=6.10");
    EXPECT_EQ(written("tfoms_2009.dbf").last().trimmed("naim"), "Новая");
    EXPECT_EQ(figuresOf(written("per_lpu4.dbf").first()),
              "sum5=55 sum=7656.10 sum1=6000 sum2=6.10 sum3=150 sum4=700 sum6=800 sum3_s=40 sum3_p=50 sum3_d_s=60 "
              "sum_s=3042 sum_p=1051.10 sum_ds=2063");

    QStringList counts;
    for (const Box& box : ui.boxes) counts << box.title.trimmed();
    EXPECT_THAT(counts, ElementsAre("10", "0", "1", "1", "2", "0"));
    // The results belong in the folder's files; the session's own table must stay empty.
    EXPECT_TRUE(db.tfoms_2009.isEmpty());
}

}  // namespace
}  // namespace ezu::normatives
