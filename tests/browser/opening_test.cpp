/*
 * Files normatives, volumes and stored submissions for organisation 57, opens it through
 * prepareSubmission and compares the boxes, the returned flag and the work tables. The last test
 * calls gatherPlannedFigures directly instead. Each open() starts with an empty ui, but the tables
 * keep what earlier calls left in them, so the order of steps inside a test matters.
 */
#include "browser/opening.h"

#include "browser/planned_figures.h"
#include "db/volumes.h"
#include "support/installation.h"

namespace ezu::browser {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QDate today(2020, 7, 15), sent(2020, 7, 3);
const QString noNorms = "НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ";

struct Opening : FundTest {
    Opening() {
        // With a row for 57 in these three tables no notice about normatives comes up, so the
        // other tests can expect an exact list of boxes.
        for (Table* table : {&db.f14_med_2015n, &db.f14_med_2015s, &db.f14_med_00011n}) addSubmission(*table, "57");
        addVolumes(care::hospital, "06");
    }

    void addVolumes(const QString& careClass, const QString& month) {
        addRow(db.st_nr_s, {{"n4", "57"}, {"otd_cod", careClass}, {"n2", "2020"}, {"n3_start", month}});
    }

    /// The boxes after the one that announces the organisation.
    QStringList open() {
        ui.clear();
        opens = prepareSubmission(session, row);
        return ui.texts().mid(1);
    }

    // These records are filed before the constructor body runs. The directory and the submission
    // carry different names, so a test can tell which of them a copied name came from.
    const Record row = addSubmission(db.f14_lpu, "57", {{"lpu_name", "По справочнику"}});
    const Record total = addSubmission(db.med14_s, "57", {{"lpu_name", "Больница"}, {"pr", "*"}, {"data_ras", sent}});
    const Record basic = addSubmission(db.med14_s_5, "57", {{"pr", "*"}});
    bool opens = false;
};

TEST_F(Opening, CopiesEveryPartOfTheSubmissionOnce) {
    addSubmission(db.med14_s_55, "57", {{"lpu_name", "Другое"}, {"staz_05_6", 4}});
    addSubmission(db.s_0_0a, "57", {{"str_10_6", 1}, {"str_11_6", 2}, {"str_11_5", 3}});
    addSubmission(db.s_62_1, "57", {{"nm_tip", "Тип"}, {"str_32_8", 5}, {"data_ras", sent}});
    addSubmission(db.r_62_6g, "12", {{"str_01_3", 9}});
    // The second opening must replace the rows of this one, or f14_med would end up with two.
    open();

    EXPECT_THAT(open(), IsEmpty());
    EXPECT_TRUE(opens);
    EXPECT_EQ(ui.boxes[0].title, "1-------ВНИМАНИЕ !!!  код ЛПУ 57    ");
    EXPECT_EQ(db.f14_med.size(), 1);
    // The total keeps its mark while the basic programme gets a blank one, although both were
    // stored with an asterisk.
    EXPECT_EQ(db.f14_med.first().text("pr") + db.f14_med_5.first().text("pr"), "* ");
    EXPECT_EQ(db.f14_med.first().date("data_ras"), sent);
    EXPECT_EQ(db.f14_med_55.first().trimmed("lpu_name"), "Больница");
    EXPECT_EQ(db.f14_med_55.first().number("staz_05_6"), 4);
    // The stored figures add up to 6; the 4 is 1 + 3, so the 2 of str_11_6 is not carried over.
    EXPECT_EQ(db.r_0_0a.first().sum({"str_10_6", "str_11_6", "str_11_5"}), 4);
    EXPECT_EQ(db.r_62_1.first().trimmed("nm_tip"), "Тип");
    EXPECT_EQ(db.r_62_1.first().date("data_ras"), today);
    EXPECT_EQ(db.r_62_6g.last().text("lpu_cod"), "57");
    EXPECT_EQ(db.r_62_6g.first().number("str_01_3"), 0);
}

TEST_F(Opening, AFailedWriteAfterTheNoticeOfAMissingBasicProgrammeLeavesTheEarlierWorkTables) {
    db.med14_s_5.clear();
    addSubmission(db.f14_med, "58");
    // The commit puts the row of 58 on disk. The last line of the test reads the file again
    // instead of the table in memory, which may already hold new rows.
    session.storage.commit();
    {
        const UnwritableFile unwritable(db.f14_med_55.path());
        EXPECT_FALSE(attempt([&](Session&) { prepareSubmission(session, row); }));
    }
    EXPECT_THAT(ui.texts(), testing::Contains("НЕТ ФАЙЛА ПО БАЗОВОЙ ПРОГРАММЕ ОМС за данный год,квартал,месяц"));
    EXPECT_THAT(ui.failures, ElementsAre(HasText("f14_med_55.dbf не удалось записать")));
    EXPECT_EQ(Table::read(db.f14_med.path()).first().trimmed("lpu_cod"), "58");
}

TEST_F(Opening, StopsWithoutASubmissionOrWithoutAnyNormatives) {
    // The tables are emptied one after another: the form still opens, with a notice, while one of
    // them has a row for 57, and is refused once all three are empty.
    db.f14_med_2015n.clear();
    EXPECT_THAT(open(), ElementsAre("(1)" + noNorms + "по коду 69"));
    db.f14_med_2015s.clear();
    EXPECT_EQ(open().back(), "ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ЛПУ 67 и 71 НЕ ЗАГРУЖЕНЫ ЧАСТИЧНО !!!----> : ");
    EXPECT_TRUE(opens);
    db.f14_med_00011n.clear();
    EXPECT_EQ(open().back(), "ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ЛПУ 67 и 71 НЕ ЗАГРУЖЕНЫ ВООБЩЕ!!! ");
    EXPECT_FALSE(opens);

    row.set("god_0", "0");
    EXPECT_THAT(open(), ElementsAre("Нет данных по ЛПУ на данный год,квартал,месяц"));
    EXPECT_FALSE(opens);
    EXPECT_TRUE(db.f14_med.isEmpty());
    EXPECT_EQ(db.f14_med_5.size(), 1);
}

TEST_F(Opening, VolumesOfTheBasicProgrammeMustBeEqualAndItsMoneyNoMore) {
    // In amb_171 a total of 1 over a basic 0 is money and passes, while a basic stom_22 that is
    // 0.01 higher is reported. The volume ds_by_28_2 has to be equal, so there a surplus of 1 in
    // the total is an error.
    setFields(total, {{"staz_6_2", 1}, {"staz_7", 1}, {"amb_171", 1}, {"ds_by_28_2", 1}});
    setFields(basic, {{"stom_22", 0.01_d}, {"ds_by_291", 1}});
    EXPECT_THAT(open(), ElementsAre("Столбец 'ВСЕГО' стр.01-16 не равны Столбец 'Баз.ОМС' стр.01-16",
                                    "Столбец 'ВСЕГО' стр.57-60а меньше Столбец 'Баз.ОМС' стр.57-60а",
                                    "Столбец 'ВСЕГО' стр.61-73 не равны Столбец 'Баз.ОМС' стр.61-73",
                                    "Столбец 'ВСЕГО' стр.74-77а меньше Столбец 'Баз.ОМС' стр.74-77а"));
    EXPECT_TRUE(opens);
}

TEST_F(Opening, TheHospitalRowDecidesThePeriodOfVolumesThenTheDayHospitalRow) {
    db.st_nr_s.clear();
    EXPECT_THAT(open(), ElementsAre("2015-ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ЛПУ НЕ ЗАГРУЖЕНЫ ВООБЩЕ!!! "));
    addVolumes(care::polyclinic, "06");
    EXPECT_THAT(open(), IsEmpty());
    // This row for month 03 outweighs the polyclinic row for 06, and the hospital row added next
    // outweighs it in turn.
    addVolumes(care::dayHospital, "03");
    EXPECT_THAT(open(), ElementsAre("2015-ЗАГРУЖЕН НЕ ТОТ ПЕРИОД ПО НОРМАТИВАМ по данному ЛПУ !!!----> : "));
    addVolumes(care::hospital, "06");
    EXPECT_THAT(open(), IsEmpty());
}

TEST_F(Opening, ComparisonRowsAccumulateFromTheArchive) {
    const Period yearEnd{"2019", "4 ", "12"};
    open();
    addSubmission(db.med14_s_arx, "57", {{"ds_by_29_1", 120.5_d}}, yearEnd);
    open();
    addSubmission(db.med14_s_arx5, "57", {{"ds_by_29_1", 100}}, yearEnd);
    open();

    // The 120.5 was filed before the second opening and the 100 before the third, so the first row
    // still has 0 in ds_b_29_1a. The new row bears the year of the submission, not the 2019 of the
    // archive.
    EXPECT_EQ(db.f14_med_00041.size(), 2);
    EXPECT_EQ(db.f14_med_00031.first().number("ds_by_29_1"), 120.5_d);
    EXPECT_EQ(db.f14_med_00031.first().number("ds_b_29_1a"), 0);
    EXPECT_EQ(db.f14_med_00031.last().number("ds_b_29_1a"), 100);
    EXPECT_EQ(db.f14_med_00031.last().text("god"), "2020");
}

TEST_F(Opening, AReceiverTakesTheFirstRowOfEachDonorIntoItsOwnFirstRow) {
    const FieldList figures = db.f14_med_2015n.schema().numberNames();
    for (const char* code : {"11", "33", "11", "33"}) {
        const Record plan = addSubmission(db.f14_med_2015n, code);
        for (const FieldName field : figures) plan.set(field, 1);
    }
    addSubmission(db.f14_med_2015s, "37", {{"amb_32_9", 7}, {"staz_05_8", 7}});
    addSubmission(db.f14_med_00011n, "11");

    EXPECT_TRUE(gatherPlannedFigures(session, "11"));
    EXPECT_THAT(ui.texts(), ElementsAre("(1)НЕТ ДАННЫХ по коду 37", "(1)" + noNorms + "по коду 70",
                                        "(код 70)НЕТ ДАННЫХ по коду 33"));
    // Every figure is 1, so a row of 11 has 229 of its own and the donor adds 154 fields. Were
    // both rows of 33 taken, 308 would be added; the second row of 11 receives nothing.
    EXPECT_EQ(db.f14_med_2015v.first().sum(figures), 229 + 154);
    EXPECT_EQ(db.f14_med_2015v.last().sum(figures), 229);
    // Only one of the two sevens is passed on, otherwise the sum would be 14.
    EXPECT_EQ(db.f14_med_2015w.first().sum({"amb_32_9", "staz_05_8"}), 7);
}

}  // namespace
}  // namespace ezu::browser
