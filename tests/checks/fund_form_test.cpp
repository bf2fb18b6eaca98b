/*
 * Builds a fund form that agrees with its plan, bed and payment rows, then spoils single figures
 * and compares the error rows that checkFundForm leaves in ohib_f14. The form has two columns, the
 * total and the basic programme, which have to change together unless their difference is itself
 * under test. check() returns only the rows; the mark in pr and the boxes are read separately.
 */
#include "checks/control_runs.h"
#include "support/error_rows.h"
#include "support/installation.h"
#include "support/testing.h"

namespace ezu::checks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The fund's own form, correct on all four sheets.
struct FundForm : FundTest {
    FundForm() {
        // The payments staz_71, amb_171, stom_221 and ds_by_291 give 4000 + 1000 + 500 + 700 =
        // 6200, the sum in opl_tr_1 and zum0. A figure changed here needs its counterpart below
        // changed too.
        setFields(form, {{"staz_3", 10},    {"staz_4", 9},   {"staz_5", 10},   {"staz_6", 140},   {"staz_7", 5000},
                         {"staz_71", 4000}, {"amb_13", 100}, {"amb_17", 1200}, {"amb_171", 1000}, {"amb_28", 20},
                         {"kol_obr_1", 20}, {"stom_20", 30}, {"stom_21", 80},  {"stom_22", 600},  {"stom_221", 500},
                         {"ds_by_25", 4},   {"ds_by_27", 5}, {"ds_by_28", 60}, {"ds_by_29", 800}, {"ds_by_291", 700},
                         {"opl_tr_1", 6200}});
        // This has to follow the filling of the form, since a blank basic column would differ from
        // the total.
        basic.copyFrom(form);
        session.like[like_4_83] = 60;
        setFields(plan("  3"), {{"zum0", 6200},
                                {"zum1", 6100},
                                {"zum3", 100},
                                {"prinito", 130},
                                {"kol_op0", 10},
                                {"r2", 4900},
                                {"n57", 3900},
                                {"sum_ing0", 100}});
        // This row and the one for 118 are met jointly by polyclinic and dentistry: 100 + 30
        // visits, and 1200 + 600 against amb_17 and stom_22.
        setFields(plan("  1"), {{"prinito", 100}, {"prinito_36", 20}, {"r2", 1200}, {"n57", 1500}});
        setFields(plan("118"), {{"prinito", 30}, {"r2", 600}, {"n57", 77}});
        setFields(plan("  2"), {{"r2", 800}, {"n57", 700}});
        addRow(db.koiki, {{"codlpu", "ww"}, {"k_kr_stac", "10"}, {"k_dn_stac", "4"}});
        addRow(db.smo_itg_2009, {{"kod", "01"}, {"s_itg_itg", 4600}, {"s_itg_s", 3900}, {"s_itg_ds", 700}});
        addRow(db.smo_itg_2009, {{"kod", "02"}, {"s_itg_itg", 1500}, {"s_itg_p", 1500}});
    }

    Record plan(const QString& careClass) { return addRow(db.st_nr_s_foms, {{"n4", "99001"}, {"otd_cod", careClass}}); }

    QStringList check() {
        run(checkFundForm);
        return plainRows(db.ohib_f14);
    }

    const Record form = addSubmission(db.f14_med_foms, "99001");
    // The row stays blank until the constructor body copies the form into it.
    const Record basic = db.f14_med_foms5.append();
};

TEST_F(FundForm, CorrectFormIsMarkedAndTheRegionalPaymentsAreRenewed) {
    EXPECT_THAT(check(), IsEmpty());
    EXPECT_EQ(db.smo_itg_2009.size(), 2);

    // The outdated 1 must become 6100, which is 4600 + 1500 from the rows 01 and 02.
    const Record regional = addRow(db.smo_itg_2009, {{"kod", "ww"}, {"s_itg_itg", 1}});
    form.set("opl_tr_1", 6000);
    // With the mark cleared, the asterisk found below can only come from the second check, so a
    // reference row does not fail the form.
    form.clear({"pr"});
    EXPECT_THAT(check(), ElementsAre("СПРАВКА|Сумма по БУХГ-И(опл.) д.б. равна по оплатам = 6200.00 Остаток = 200.00"
                                     "|6000.00|6200.00"));
    EXPECT_EQ(regional.number("s_itg_itg"), 6100);
    EXPECT_EQ(form.text("pr"), "*");
    EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(FundForm, EachWrongLineGivesItsRows) {
    // For staz_6 the plan gives 130 + 10 = 140, so 110 leaves a remainder of 30. A stom_21 of 121
    // over 30 visits is 4.03 and passes the limit of 4.0, while the correct 80 gives 2.67. The
    // extra 0.4 in staz_7 is tolerated.
    const std::vector<Change> changes{
        {"staz_4", 0, {}},
        {"staz_11", 2, {"стр.11|Строка 11 д.б. равна = 0.00|2.00|0.00+ 0.00"}},
        {"staz_6", 110, {"стр.10|Строка 10 д.б. равна = 140.00 Остаток(Н-Э) = 30.00|110|130 10"}},
        {"staz_7", 5000.4_d, {}},
        {"staz_71",
         4100,
         {"ОШ.№1|Сумма по ОПЛАТЕ д.б. равна = 6200.00 РАЗНОСТЬ = -100.00|6300.00|6200.00",
          "ОШ.№4|Сумма по ОПЛАТЕ для СТАЦИОНАРА д.б. равна = 4000.00 РАЗНОСТЬ = 100.00|4100.00|4000.00",
          "стр.12a|Строка 12a д.б. равна = 4000.00 Остаток(Н-Э) = -100.00|4100.00|4000.00"}},
        {"amb_15",
         3,
         {"стр.21|Данные по строке 21 + 25 + 34 д.б. равны = 130.00 Разность (Н-Э) = -3.00|100+3+30|100+0+30+0"}},
        {"amb_17",
         1201,
         {"стр.29|Строка 29 + 37 д.б. равна = 1800.00 Разность(Н-Э) = -1.00|1201.00+600.00|1200.00+0.00+600.00+0.00"}},
        {"amb_13", 0, {"Лист №2|Необходимо заполнить Лист №2 полностью||"}},
        {"stom_21", 0, {"Лист.№3|Предупреждение ! Незаполнены строки 37;37a;34||"}},
        {"stom_21", 121, {"стр.36|стр.36\\34 интервал > 1.3 и < 4.0||"}},
        {"ds_by_27", 0, {"Лист №4|Грубая ошибка-1, есть оплата но нет результ.строк||"}},
        {"s_dom_42", 9, {"стр.47|стр. 47 д.б. равна = 800.00|0.00 + 9.00 + 800.00|800.00 + 0.00"}},
    };
    for (const auto& [line, value, rows] : changes) {
        const Decimal correct = form.number(line);
        // Both columns take the wrong value, so that no row about differing columns mixes with the
        // expected ones.
        for (const Record& column : {form, basic}) column.set(line, value);
        EXPECT_EQ(check(), rows) << line.view() << " = " << value;
        for (const Record& column : {form, basic}) column.set(line, correct);
    }
}

TEST_F(FundForm, DifferingColumnsFailTheForm) {
    form.set("pr", QString("*"));
    setFields(basic, {{"amb_14", 1}, {"amb_32_6", 1}, {"s_dom_46", 1}});
    EXPECT_THAT(check(), ElementsAre("|Столбец 'ВСЕГО' стр.15-32 не равны Столбец 'Баз.ОМС' стр.15-32|Всего|Баз.ОМС"));
    EXPECT_EQ(db.ohib_f14.first().trimmed("lpu_name"), "99001");
    EXPECT_EQ(form.text("pr"), " ");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, Icon::Information);
}

}  // namespace
}  // namespace ezu::checks
