/*
 * Checks the buttons that merge one organisation's volumes and payments into another's, and the
 * undo that takes payments back. Volumes are in st_nr_s, payments in tfoms_2009 and smo_itg_2009.
 * A merge adds the donor's figures to the receiver and zeroes them in the donor, so totals stay
 * the same and a second run finds nothing to move. The payments as they stood before are kept in
 * backup files, which the undo reads. Boxes matter as well, since a stop at one of them must leave
 * the tables as they were.
 */
#include "db/volumes.h"
#include "merge/merges.h"
#include "merge/undo.h"
#include "platform/files/files.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::merge {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString groupTitle = "ЗАПРОС ОБРАБОТАН ПО ДАННЫМ ЛПУ";

struct Merging : FundTest {
    /// Every figure of the row is `figure`.
    Record addVolumes(const QString& code, const VolumeKey& key, const Decimal& figure) {
        const Record row = addRow(
            db.st_nr_s,
            {{"n4", code}, {"otd_cod", key.careClass}, {"otd_type", key.type}, {"n2", "2020"}, {"n3_start", "06"}});
        for (const FieldName field : volumeFields::all()) row.set(field, figure);
        return row;
    }

    // Both payment tables get the same sum, in fields that a merge moves and in one of each table
    // that it leaves: sum_itg and s_ros_p.
    void addPayments(const QString& code, const Decimal& sum) {
        addRow(db.tfoms_2009, {{"cod", code}, {"sum_pol", sum}, {"sum_dnst2", sum}, {"sum_itg", sum}});
        addRow(db.smo_itg_2009, {{"kod", code}, {"s_itg_itg", sum}, {"s_ros_p", sum}});
    }

    QList<QByteArray> tables() const {
        return {db.st_nr_s.fileContent(), db.tfoms_2009.fileContent(), db.smo_itg_2009.fileContent()};
    }

    QStringList fundRows() const { return rowsOf(db.tfoms_2009, "cod sum_pol"); }
    QString fundBackup() const { return session.dataPath("tfoms_2010.dbf"); }
};

struct ButtonCase {
    void (*action)(Session&);
    QString receiver, donor;
    int movedFields;
    QString message;
};

struct EveryButton : Merging, testing::WithParamInterface<ButtonCase> {};

// The figures are the same for the eight buttons; movedFields says how many volume fields a button
// moves, and the others must stay with the donor.
TEST_P(EveryButton, KeepsEveryTotalAndMovesOnlyOnce) {
    const auto& [action, receiver, donor, movedFields, message] = GetParam();
    session.kod0 = "r4";
    const Record to = addVolumes(receiver, {"  3", " "}, 100);
    const Record from = addVolumes(donor, {"  3", " "}, 0.07_d);
    addVolumes(donor, {"  2", " "}, 5);  // The receiver has no such row.
    addPayments(receiver, 10);
    addPayments(donor, 0.25_d);
    addPayments(donor, 2);
    addPayments("ww", 12.25_d);

    run(action);
    int moved = 0;
    for (const FieldName field : volumeFields::all()) {
        // 100 + 0.07 has to come out for moved and unmoved fields alike; a donor field at zero is
        // counted as moved.
        EXPECT_EQ(to.number(field) + from.number(field), 100.07_d) << field.view();
        EXPECT_EQ(db.st_nr_s.last().number(field), 5) << field.view();
        moved += from.number(field).isZero();
    }
    EXPECT_EQ(moved, movedFields);
    // Both donor rows are added: 10 + 0.25 + 2 = 12.25. The row of ww has that sum from the start
    // and is not touched.
    EXPECT_THAT(rowsOf(db.tfoms_2009, "sum_pol sum_dnst2 sum_itg"),
                ElementsAre("12.25|12.25|10", "0|0|0.25", "0|0|2", "12.25|12.25|12.25"));
    EXPECT_THAT(rowsOf(db.smo_itg_2009, "s_itg_itg s_ros_p"), ElementsAre("12.25|10", "0|0.25", "0|2", "12.25|12.25"));
    EXPECT_THAT(ui.texts(), testing::Contains(HasText(message)));
    EXPECT_EQ(ui.boxes.back(), (Box{"Запрос обработан ПОЛНОСТЬЮ", Icon::Question, "ВНИМАНИЕ !!!!!!!"}));

    const auto merged = tables();
    run(action);
    EXPECT_EQ(tables(), merged);
    // The backup still holds the receiver's 10, so the second run did not overwrite it with merged
    // figures.
    EXPECT_EQ(Table::read(fundBackup()).by({"cod"}).find({receiver}).number("sum_pol"), 10);
}

// Some codes are given in capitals, such as L1 and L8, though the messages write l1 and l8: a
// merge finds its rows in either case.
INSTANTIATE_TEST_SUITE_P(
    Merges, EveryButton,
    testing::Values(ButtonCase{mergeCityGroups, "25", "31", 95, "ЛПУ(26) + ЛПУ(31) обьединена в ЛПУ(25)"},
                    ButtonCase{mergeMedicalUnit, "L1", "n6", 95, "ЛПУ (n6) обьединена в ЛПУ(l1)"},
                    ButtonCase{mergeDentalClinics, "r4", "L8", 87, "44,l8 обьединена в r4"},
                    ButtonCase{mergeFirstCityHospital, "11", "37", 95, "ЛПУ(33) и ЛПУ (37) обьединена"},
                    ButtonCase{mergeCardiologyRowByRow, "03", "l4", 95, "Запрос 2017L4"},
                    ButtonCase{mergeCardiology, "03", "L4", 95, "в Кардиодиспансер(03)"},
                    ButtonCase{mergeDistrictGroups, "67", "g8", 18, "ЛПУ(g8) обьединены в ЛПУ(67)"},
                    ButtonCase{mergeOwnDentalClinics, "r4", "44", 62, "44,l8 обьединена в r4"}),
    [](const auto& info) {
        return "Into" + info.param.receiver.toStdString() + "From" + info.param.donor.toStdString();
    });

TEST_F(Merging, ReportsRowsInKeyOrderAndLeavesWhatHasNowhereToGo) {
    session.settings.set("organisations/33", "ДП №3");
    addVolumes("11", {"  1", " "}, 1);
    addVolumes("37", {"  1", " "}, 20);
    addVolumes("33", {"  1", " "}, 300);
    // 300 joins 1 and 20 to make 321, but the 4000 of this second row with the same key stays
    // where it is.
    addVolumes("33", {"  1", " "}, 4000);
    // 11 has no row of this type, so the 5 stays with 33; the 7 below stays too, for want of a
    // payment row.
    addVolumes("33", {"  1", "И"}, 5);
    addPayments("33", 7);

    run(mergeFirstCityHospital);
    EXPECT_THAT(rowsOf(db.st_nr_s, "norm"), ElementsAre("321", "0", "0", "4000", "5"));
    EXPECT_THAT(fundRows(), ElementsAre("33|7"));
    // Three boxes name donor rows and twenty more follow before the closing two, hence index 23
    // for the message below.
    ASSERT_EQ(ui.boxes.size(), 3 + 20 + 2);
    // Type comes before code in this order, so 37 is reported ahead of the other row of 33.
    EXPECT_THAT(ui.texts().first(4),
                ElementsAre("Запрос 33  1 ", "Запрос 37  1 ", "Запрос 33  1И", "НЕТ Запроса 11  1И"));
    EXPECT_EQ(ui.boxes[23], (Box{"ВНИМАНИЕ ! ДП №3(33) и ЛПУ (37) обьединена в Городскую больницу №1(11) ",
                                 Icon::Question, groupTitle, 3000}));
    EXPECT_EQ(ui.progress.size(), 2);
}

TEST_F(Merging, EachButtonAcceptsItsOwnExtraMonth) {
    // The session is measured against this period, month 9 of 2020. The city groups also accept 6
    // and the medical unit 12, though not 12 of 2019.
    addVolumes("01", {"  1", " "}, 1).set("n3_end", "9 ");
    const struct {
        Action action;
        QString year, month;
        bool passes;
    } cases[]{
        {mergeCityGroups, "2020", "6 ", true},      {mergeCityGroups, "2020", "12", false},
        {mergeMedicalUnit, "2020", "12", true},     {mergeMedicalUnit, "2019", "12", false},
        {mergeDentalClinics, "2020", "9 ", true},   {mergeDentalClinics, "2020", "12", false},
        {mergeDistrictGroups, "2020", "6 ", false}, {undoMerges, "2020", "12", false},
    };
    for (const auto& [action, year, month, passes] : cases) {
        session.god0 = year;
        session.mes0 = month;
        run(action);
        EXPECT_EQ(ui.texts().back(),
                  passes ? "Запрос обработан ПОЛНОСТЬЮ"
                         : "Год и месяц в оглавлении = " + year + "  " + month + " не равен расчетному = 2020  9 ");
    }
}

TEST_F(Merging, StoppedAtAnyBoxChangesNothing) {
    for (const char* code : {"m4", "02", "67", "94"}) {
        addVolumes(code, {"  1", " "}, 1);
        addPayments(code, 1);
    }
    const auto loaded = tables();
    // Nothing may be written, the backup included, while these boxes are still being answered.
    // With fewer than nine boxes a late stop would not be reached, and the changed tables would
    // fail the test.
    for (int stop = 1; stop <= 9; ++stop) {
        int shown = 0;
        ui.onBox = [&](const Box&) {
            if (++shown == stop) throw Cancelled();
        };
        attempt(mergeDistrictGroups);
        EXPECT_EQ(tables(), loaded);
        EXPECT_FALSE(fileExists(fundBackup()));
    }
    // The handler above refers to locals of the loop, so it has to be replaced before the next
    // run.
    ui.onBox = [](const Box&) {};
    run(mergeDistrictGroups);
    EXPECT_THAT(rowsOf(Table::read(fundBackup()), "cod sum_pol"), ElementsAre("02|1", "67|1", "94|1", "m4|1"));
}

TEST_F(Merging, DistrictGroupsPourAllTypesIntoOneRowAndTheUndoRestoresSevenGroupsMoney) {
    addVolumes("58", {"  1", "П"}, 1);
    // This row comes first in key order among those of 58 in its class, so it collects the
    // figures: 2 + 10 + 20 = 32. The rows of class 4 are left alone.
    addVolumes("58", {"  1", "Д"}, 2);
    addVolumes("58", {"  4", " "}, 3);
    addVolumes("92", {"  1", " "}, 10);
    addVolumes("99", {"  1", "П"}, 20);
    addVolumes("99", {"  4", " "}, 30);
    for (const char* code : {"58", "92", "73", "d6"}) addPayments(code, 5);
    session.settings.set("organisations/58", "Боровской ЦРБ");

    run(mergeDistrictGroups);
    EXPECT_THAT(fundRows(), ElementsAre("58|10", "92|0", "73|10", "d6|0"));
    db.tfoms_2009.first().set("sum_itg", 99);
    ui.clear();
    run(undoMergesOnEarlierPanel);
    EXPECT_THAT(rowsOf(db.st_nr_s, "norm"), ElementsAre("1", "32", "3", "0", "0", "30"));
    // The undo restores 58 and 92 from the backup, sum_itg included, but not 73 and d6; the
    // volumes above stay merged.
    EXPECT_THAT(rowsOf(db.tfoms_2009, "sum_pol sum_itg"), ElementsAre("5|5", "5|5", "10|5", "0|5"));
    EXPECT_THAT(rowsOf(db.smo_itg_2009, "s_itg_itg"), ElementsAre("5", "5", "10", "0"));
    ASSERT_EQ(ui.boxes.size(), 9);
    EXPECT_EQ(ui.boxes[2], (Box{"ВНИМАНИЕ ! ЛПУ(92) и ЛПУ(99) отделены от БОРОВСКОЙ ЦРБ(58) ", Icon::Information,
                                groupTitle, 3000}));
}

TEST_F(Merging, TheUndoWritesNothingWithoutBothBackups) {
    addVolumes("m4", {"  1", " "}, 1);
    addPayments("m4", 5);
    run(undoMerges);
    EXPECT_EQ(ui.boxes.back(), (Box{"НЕТ ОСНОВНОГО ФАЙЛА(ВВЕДИТЕ)", Icon::Stop, "tfoms_2010.DBF"}));

    db.tfoms_2009.write(session.dataPath("TFOMS_2010.dbf"));
    db.tfoms_2009.first().set("sum_pol", 8);
    run(undoMerges);
    // The fund backup is found despite the different case of its name; with the other one missing,
    // the 8 must not go back to 5.
    EXPECT_EQ(ui.boxes.back().title, "smo_itg_2010.DBF");
    EXPECT_THAT(fundRows(), ElementsAre("m4|8"));
}

TEST_F(Merging, ADeletedBackupIsMadeAgain) {
    addVolumes("m4", {"  1", " "}, 1);
    addPayments("m4", 5);
    addPayments("02", 1);
    run(mergeDistrictGroups);
    removeFile(fundBackup());
    run(mergeDistrictGroups);
    // The new backup is taken from the tables as they stand, so it holds the figures after the
    // first merge.
    EXPECT_THAT(rowsOf(Table::read(fundBackup()), "cod sum_pol"), ElementsAre("02|0", "m4|6"));
}

TEST_F(Merging, WorksFromBothFundPanels) {
    addVolumes("01", {"  1", " "}, 1);
    for (const char* code : {"l1", "n6", "r4", "39", "10", "16", "11", "33", "03", "l4", "m4", "02"})
        addPayments(code, 1);
    session.settings.set("organisations/l1", "МСЧ №7");
    session.settings.set("organisations/22", "ГБ №2");
    const Transcript shown = drive(R"(
        dump fezu2_f14_tfoms
        click fezu2_f14_tfoms Command25
        click fezu2_f14_tfoms Command67
        click fezu2_f14_tfoms Command74
        click fezu2_f14_tfoms Command111
        click fezu2_f14_tfoms Command114
        click fezu2_f14_tfoms Command115
        click fezu2_f14_tfoms Command26
        run fezu2_f14_tfoms_s
        click fezu2_f14_tfoms_s Command25
        click fezu2_f14_tfoms_s Command26
    )");
    EXPECT_THAT(shown.failures(), IsEmpty());
    EXPECT_EQ(shown.text("fezu2_f14_tfoms", "Command25"), "Обьед. МСЧ №7");
    EXPECT_EQ(shown.text("fezu2_f14_tfoms", "Command74"), "Обьед. ГБ №2");
    EXPECT_EQ(shown.boxes().count("Запрос обработан ПОЛНОСТЬЮ"), 9);
    // Five pairs end merged, as 2 and 0; m4 and 02, which the district merge joins, end as they
    // began.
    EXPECT_EQ(rowsOf(db.tfoms_2009, "sum_pol").join(' '), "2 0 2 0 2 0 2 0 2 0 1 1");
}

using OwnDentalMerge = OrganisationTest;

TEST_F(OwnDentalMerge, IsRefusedToAnotherOrganisation) {
    EXPECT_THAT(drive("click fezu2_f14 Command67").boxes(), ElementsAre(HasText("ТОЛЬКО ДЛЯ ЛПУ")));
}

}  // namespace
}  // namespace ezu::merge
