/*
 * Gives organisation 57 a form that agrees with the norms in session.like and with the bed,
 * payment and plan tables, then changes an input and runs checkOrganisationForm. The results
 * appear in several places: error rows in ohib_f14, the mark in the form's pr, the error count and
 * sign in the directory row, and boxes in ui. check() returns the rows alone, and ui keeps its
 * boxes from one check to the next unless a test clears it.
 */
#include "checks/control_runs.h"
#include "support/error_rows.h"
#include "support/installation.h"
#include "support/testing.h"

namespace ezu::checks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Organisation 57 with a correct form on all five sheets.
struct OrganisationForm : OrganisationTest {
    OrganisationForm() {
        // The payments staz_71, amb_171, stom_221, ds_by_291 and dr_yh_70_2 give 4000 + 1000 + 500
        // + 700 + 200 = 6400, the sum filed in str_02_3 below. The visits amb_13, stom_20 and
        // stom_37_4 give 100 + 30 + 10 = 140.
        setFields(form,
                  {{"staz_3", 10},     {"staz_4", 9},      {"staz_5", 10},     {"staz_6", 140},   {"staz_7", 5000},
                   {"staz_71", 4000},  {"amb_13", 100},    {"amb_17", 900},    {"amb_28", 20},    {"amb_24", 300},
                   {"amb_171", 1000},  {"kol_obr_1", 25},  {"stom_20", 30},    {"stom_22", 600},  {"stom_37_4", 10},
                   {"stom_41_4", 5},   {"stom_21", 80},    {"stom_35_3", 600}, {"stom_221", 500}, {"ds_by_25", 4},
                   {"ds_by_26", 3},    {"ds_by_27", 5},    {"ds_by_28", 60},   {"ds_by_29", 800}, {"ds_by_291", 700},
                   {"s_dom_422", 200}, {"dr_yh_70_2", 200}});
        // Copying comes after the filling, because lines that differ between the columns are
        // errors of their own.
        basic.copyFrom(form);
        // Each norm repeats a figure of the form, for example 5000 for staz_7 and 900 for amb_17.
        // A changed line can therefore miss both its norm and a sum it belongs to, and give two
        // rows.
        for (const auto& [name, value] : std::map<Like, int>{{like_1_51, 4000},
                                                             {like_1_52, 5000},
                                                             {like_1_53, 140},
                                                             {like_2_64, 100},
                                                             {like_2_51, 900},
                                                             {like_2_68, 20},
                                                             {like_2_54, 300},
                                                             {like_2_61, 1000},
                                                             {like_3_73, 30},
                                                             {like_3_51, 600},
                                                             {like_3_52, 10},
                                                             {like_3_72, 5},
                                                             {like_3_94, 600},
                                                             {like_3_71, 500},
                                                             {like_4_83, 60},
                                                             {like_4_81, 800},
                                                             {like_6_14, 200}}) {
            session.like[name] = value;
        }
        addRow(db.koiki, {{"codlpu", "57"}, {"k_kr_stac", "10"}, {"k_dn_stac", " 4"}});
        addRow(db.spr_124_bux, {{"cd", "57"}, {"str_02_3", 6400}});
        // The accepted 130 and the 10 of kol_op0 make up the 140 of staz_6.
        addRow(db.st_nr_s, {{"n4", "57"}, {"otd_cod", "  3"}, {"zum1", 6200}, {"prinito", 130}, {"kol_op0", 10}});
        // The parts 4000 + 1500 + 700 make the 6200, where 1500 covers amb_171 and stom_221
        // together. The 7 of sum_deti shows up only in the 1507.00 of one expected row.
        addRow(db.smo_itg_2009, {{"kod", "57"},
                                 {"s_itg_itg", 6200},
                                 {"s_itg_s", 4000},
                                 {"s_itg_p", 1500},
                                 {"s_itg_ds", 700},
                                 {"sum_deti", 7}});
    }

    // Changing one column alone could add a row about unequal columns to the one a test looks for.
    void setInBothColumns(FieldName line, Decimal value) const {
        form.set(line, value);
        basic.set(line, value);
    }

    // The rows come back with the padding of their numbers squeezed out; a test that cares about
    // the exact spacing calls exactRows instead.
    QStringList check() {
        run(checkOrganisationForm);
        return plainRows(db.ohib_f14);
    }

    const Record form = addSubmission(db.f14_med, "57", {{"lpu_name", "Больница"}});
    const Record basic = db.f14_med_5.append();
    const Record directory = addSubmission(db.f14_lpu, "57");
};

TEST_F(OrganisationForm, CorrectFormIsMarkedWithoutAWord) {
    // A leftover row must be gone after the check, or it would be counted among the new ones.
    addRow(db.ohib_f14, {{"ohib", "of an earlier run"}});
    EXPECT_THAT(check(), IsEmpty());
    EXPECT_THAT(ui.boxes, IsEmpty());
    EXPECT_EQ(form.text("pr"), "*");
    // The count is right-aligned in five places and trimmed() leaves the leading blanks. A clean
    // form gets a plus in reg_0, a faulty one an asterisk.
    EXPECT_EQ(directory.trimmed("ohib_0"), "    0");
    EXPECT_EQ(directory.text("reg_0"), "+");
    EXPECT_EQ(directory.date("data_ras"), QDate(2020, 7, 15));
    EXPECT_EQ(db.prom_f14.first().trimmed("per_1"), "Наличие ошибок в загружаемом файле=          0");
}

TEST_F(OrganisationForm, EachWrongLineGivesItsRows) {
    const std::vector<Change> changes{
        {"staz_3", 12, {"стр.01|Строка 01 д.б. равна = 10|12|10"}},
        {"staz_4", 11, {"стр.03|Строка 03 д.б. не более строки 01||"}},
        {"staz_5", 20, {"стр.10|Нет интервала стр.10\\стр.05 от 11-17||"}},
        {"staz_5",
         0,
         {"Лист №1|Незаполнена строка 05||", "Лист №1|Незаполнены строки 01;03;05;10||",
          "Лист №1|Незаполнены строки 05;10||"}},
        {"staz_6", 170, {"стр.10|Строка 10 д.б. равна = 140.00|170|130 + 10"}},
        {"staz_11",
         3,
         {"|Стр.11(норма) = 0.00 не <> стр.11(ЛПУ) = 3.00 разн.= -3.00|3.00|0.00",
          "стр.11|Строка 11 д.б. равна = 0.00|3.00|0.00"}},
        {"dr_yh_70_2", 200.49_d, {}},
        {"dr_yh_70_2", 200.5_d, {"ОШ.№1|Сумма по ОПЛАТЕ д.б. равна = 6400.00 РАЗНОСТЬ = -0.50|6400.50|6400.00"}},
        {"amb_13",
         123.56_d,
         {"стр.22|Данные по строке 15+22+33+37 д.б. равны = 140.00 Разность(Н-Э) = -23.56|164|140"}},
        {"amb_17",
         901,
         {"стр.15|Строка 15 д.б. равна = 900.00|901.00|900.00",
          "стр.43|Строка 15+22+27+33+37+41 д.б. равна = 1800.00 Разность(Н-Э) = -1.00|1800.00|1801.00"}},
        {"amb_171",
         1000.01_d,
         {"стр.32a|Строка 32a+45a д.б. равна 1500.00 Остаток(Н-Э) = -0.01|1000.01 + 500.00|1507.00",
          "стр.32а|Строка 32а(сумм) д.б. равна = 1000.00|1000.01|1000.00",
          "ИНФ.№ 0|ИТОГО: сумма по опл.статистика д.б. = 0.00 Остаток (БУХ-СТАТ)= 700.00|Нет экранных данных|0.00"}},
        {"kol_obr_1", 24, {"стр.ОБР|Обращения = 24.00 д.б. = Стр.28+41(норм) = 25.00|24.00|25.00"}},
        {"stom_21", 52, {}},
        {"stom_21", 160, {}},
        {"stom_21", 51.99_d, {"стр.45|стр.45\\33+37 интервал > 1.3 и < 4.0||"}},
        {"stom_35_3",
         590,
         {"стр.45|Строка 33+41(2)д.б. равна = 600.00Разность = 10.00|600.00|600.00",
          "стр.45|НОРМА Строки 45(2)д.б. равна = 600.00Разность = 10.00|590.00|600.00"}},
        {"ds_by_25", 5, {"стр.48|Значение по строке д.б. равна = 4||"}},
        {"ds_by_27", 0, {}},
        {"ds_by_27", -5, {"стр.55|стр.55\\50 интервал > 17 и < 11||"}},
        {"ds_by_29_1", 2, {"стр.61|стр. 61 не равна = 0.00|2.00|0.00"}},
        {"s_dom_421", 1, {"стр.81|НОРМА стр.81 не равна||"}},
    };
    for (const auto& [line, value, rows] : changes) {
        // The correct value is taken before the change and put back afterwards, so each case
        // starts from a form with no errors.
        const Decimal correct = form.number(line);
        setInBothColumns(line, value);
        EXPECT_EQ(check(), rows) << line.view() << " = " << value;
        setInBothColumns(line, correct);
    }
}

// The fund's calculation has the first two the other way round.
TEST_F(OrganisationForm, AppealsAreReportedBetweenTheTwoColumnsOfLine29) {
    for (const FieldName line : {"amb_28_2", "amb_29_6", "kol_obr_1"}) setInBothColumns(line, 1);
    EXPECT_THAT(check(), ElementsAre("стр.29|Строка 29(норм) д.б. равна = 0.00|1.00|0.00",
                                     "стр.ОБР|Обращения = 1.00 д.б. = Стр.28+41(норм) = 25.00|1.00|25.00",
                                     "стр.29|Строка 29(сумм) д.б. равна = 0.00|1.00|0.00"));
}

TEST_F(OrganisationForm, ErrorsAreCountedAndTakeAnEarlierMarkAway) {
    // A month other than the form's own shows where each row takes its month from.
    session.mes0 = "5 ";
    form.set("pr", QString("*"));
    // These two lines give one row without a line tag and one with it, which are filled in
    // differently.
    setInBothColumns("staz_8_4", 12);
    setInBothColumns("ds_by_28", 61);
    check();

    EXPECT_THAT(exactRows(db.ohib_f14),
                ElementsAre("|Стр.08(норма) =           0.00 не <> стр.08(ЛПУ) =          12.00 разн.=        -12.00"
                            "|         12.00|          0.00",
                            "стр.55| стр. 55 не равна =         60.00|61.00|60.00"));
    // The untagged row bears the code 57 and the month of the session, the tagged one the name and
    // the month of the form.
    const Record untagged = db.ohib_f14.at(0), tagged = db.ohib_f14.at(1);
    EXPECT_EQ(untagged.trimmed("lpu_name") + untagged.text("mes_0"), "575 ");
    EXPECT_EQ(tagged.trimmed("lpu_name") + tagged.text("mes_0"), "Больница6 ");
    EXPECT_THAT(ui.boxes,
                ElementsAre(Box{"Устраните Ошибки формирования формы-F14: Для просмотра нажмите кл.ПРОСМОТР ОШИБОК",
                                Icon::Question, "Кол-во ошибок =           2"}));
    EXPECT_EQ(form.text("pr"), " ");
    EXPECT_EQ(directory.trimmed("ohib_0") + directory.text("reg_0"), "    2*");

    // A W in pr outlasts the check even though both errors are still there, whereas the asterisk
    // was replaced by a blank.
    form.set("pr", QString("W"));
    check();
    EXPECT_EQ(form.text("pr"), "W");
}

TEST_F(OrganisationForm, ColumnsGiveOneRowForEachSheetAndOnlyWithAHospital) {
    // The two fields of the second sheet, amb_23_4 and amb_23, share one row. A basic figure only
    // 0.01 higher is enough for the last one.
    setFields(basic, {{"amb_23_4", 1}, {"amb_23", 1}, {"stom_221", 1}, {"ds_apy_361", 0.01_d}});
    EXPECT_THAT(check(), ElementsAre("|Строка 18 'ВСЕГО' не равны 'Баз.ОМС'|Всего|Баз.ОМС",
                                     "|Строка 45a 'ВСЕГО' не равны 'Баз.ОМС'|Всего|Баз.ОМС",
                                     "|Столбец 'ВСЕГО' стр.46-66 меньше Столбец 'Баз.ОМС' стр.46-66|Всего|Баз.ОМС"));

    ui.clear();
    // The basic column still differs, but without hospital figures the columns are not compared.
    // The notice is no error either, so the form is marked.
    form.clear({"staz_6", "staz_7"});
    EXPECT_THAT(check(), ElementsAre("ИНФ.32а|ВНИМАНИЕ !!!! РАЗДЕЛ СТАЦИОНАРА ПУСТ(НЕЗАПОЛНЕН)|0.00|0.00"));
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"ВНИМАНИЕ !!!! РАЗДЕЛ СТАЦИОНАРА ПУСТ(НЕЗАПОЛНЕН) ", Icon::Question,
                                          "СООБЩЕНИЕ !!!!! ВОЗМОЖНО ЕГО НЕТ !!!!", 3000}));
    EXPECT_EQ(form.text("pr"), "*");
}

TEST_F(OrganisationForm, AFailedWriteAfterTheNoticeOfAnEmptySheetLeavesTheEarlierErrorList) {
    addRow(db.ohib_f14, {{"ohib", "of an earlier run"}});
    form.clear({"staz_6", "staz_7"});
    // The earlier list must be on disk before the failure, as the last line compares the file and
    // not the table in memory.
    session.storage.commit();
    {
        // The directory is only one of the tables the check writes, yet its failure has to keep
        // the new error list off the disk too.
        const UnwritableFile unwritable(db.f14_lpu.path());
        EXPECT_FALSE(attempt(checkOrganisationForm));
    }
    EXPECT_THAT(ui.failures, ElementsAre(HasText("f14_lpu.dbf не удалось записать")));
    EXPECT_THAT(plainRows(Table::read(db.ohib_f14.path())), ElementsAre("|of an earlier run||"));
}

TEST_F(OrganisationForm, EmptyPolyclinicShowsWhereTheHospitalStopped) {
    // With no polyclinic figures the check ends after the hospital sheet: the visits now add up to
    // 40 instead of 140, but no row says so. The notice repeats the 8.00 of staz_7_2.
    setInBothColumns("amb_13", 0);
    setInBothColumns("amb_28", 0);
    setInBothColumns("staz_7_2", 8);
    EXPECT_THAT(check(), ElementsAre("|Стр.12(сумма) = 0.00 не <> стр.12(ЛПУ) = 8.00 разн.= -8.00|8.00|0.00",
                                     "ИНФ.32а|ВНИМАНИЕ !!!! РАЗДЕЛ ПОЛИКЛИНИКА ПУСТ(НЕЗАПОЛНЕН)|8.00|4000.00"));
}

TEST_F(OrganisationForm, OutOfAreaLinesMeetTheNormsOfTheChosenOrganisationOnly) {
    session.kod0 = "99001";
    session.werty = 1;
    session.lpucod = "57    ";
    addRow(db.f14_med_55, {{"staz_06_9", 1}, {"amb_22_9", 2}, {"ds_by_50_7", 3}, {"ds_by_65_7", 4}});
    // These norms match the lines above but belong to 58, so for 57 the norms count as zero and
    // three rows follow.
    addRow(db.f14_med_00011n, {{"lpu_cod", "58"}, {"staz_06_9", 1}, {"amb_22_9", 2}, {"ds_by_50_7", 3}});
    EXPECT_THAT(check(), ElementsAre("стр.06(9)|Строка 06(9) д.б. равна = 0.00|1.00|0.00",
                                     "стр.22(6-9)|Строка 22(6-9) д.б. равна = 0.00 0.00|0.00|0.00",
                                     "стр.50(6-9)|Строка 50(6-9) д.б. равна = 0.00 0.00 0.00|0.00|0.00"));

    addRow(db.f14_med_00011n, {{"lpu_cod", "57"}});
    setFields(db.f14_med_00011n.append(db.f14_med_55.first()),
              {{"lpu_cod", "57"}, {"ds_by_46_8", 5}, {"ds_by_46_9", 9}});
    EXPECT_THAT(check(), ElementsAre("стр.46(6-9)|Строка 46(6-9) д.б. равна = 5.00 9.00|9.00|5.00"));
}

TEST_F(OrganisationForm, EmptyBufferChangesNothingButTheStatusText) {
    db.f14_med.clear();
    EXPECT_THAT(check(), IsEmpty());
    // The count stays blank instead of becoming a zero, so an empty buffer does not pass for a
    // correct form.
    EXPECT_EQ(directory.trimmed("ohib_0"), "");
}

}  // namespace
}  // namespace ezu::checks
