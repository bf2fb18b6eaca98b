/*
 * Checks one submission against the planned volumes, beds and accounts of its organisation and
 * compares the rows that reach the error list. The fixture builds a submission that agrees with
 * them; the tests then spoil some lines and call check(), which starts from an empty list. set()
 * writes to both the form and its basic column, so the two differ only where a test writes to one
 * of them. Marks on the submission and the directory stay from one check() to the next.
 */
#include "summary/submission_check.h"

#include "support/error_rows.h"
#include "support/installation.h"
#include "support/testing.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Organisation 57, whose submission agrees with its planned volumes.
struct SubmissionCheck : FundTest {
    // The members below are initialised before this body runs, so form and basic exist when set()
    // writes to them. The figures depend on each other: pe 130 less the 30 of class 118 is amb_13
    // = 100, ps 1500 less 600 is amb_17 = 900, and staz_71, amb_171, stom_221 and ds_by_291 make
    // 5000 + 900 + 600 + 800 = 7300, the figure in accounts.
    SubmissionCheck() {
        set({{"staz_3", 10},    {"staz_4", 9},   {"staz_5", 10},   {"staz_6", 140},   {"staz_7", 5000},
             {"staz_71", 5000}, {"amb_13", 100}, {"amb_17", 900},  {"amb_28", 20},    {"amb_171", 900},
             {"kol_obr_1", 20}, {"stom_20", 30}, {"stom_22", 600}, {"stom_21", 80},   {"stom_35_3", 600},
             {"stom_221", 600}, {"ds_by_27", 5}, {"ds_by_28", 60}, {"ds_by_29", 800}, {"ds_by_291", 800}});
        // Has to stay the first planned row, because OnlyErrorsWithholdTheMark changes it through
        // db.st_nr_s.first().
        plan("  3", " ", {{"r5s", 140}, {"r6s", 5000}, {"n61", 5000}});
        plan("  2", " ", {{"r3d", 60}, {"r4", 800}});
        plan("  1", "П", {{"pe", 130}, {"ps", 1500}});
        plan("  1", "О", {{"oe", 20}});
        plan("  1", " ", {{"n57", 900}});
        plan("118", " ", {{"pe", 30}, {"ps", 600}, {"n57", 600}});
        addRow(db.koiki, {{"codlpu", "57"}, {"k_kr_stac", "10"}});
    }

    void plan(const QString& careClass, const QString& type, std::initializer_list<FieldValue> figures) {
        setFields(addRow(db.st_nr_s, {{"n4", "57"}, {"otd_cod", careClass}, {"otd_type", type}}), figures);
    }

    void set(std::initializer_list<FieldValue> lines) const {
        for (const Record& column : {form, basic}) setFields(column, lines);
    }

    QStringList check() {
        db.ohib_f14.clear();
        checkSubmission(session, form);
        return plainRows(db.ohib_f14);
    }

    const Record form = addSubmission(db.med14_s, "57", {{"lpu_name", "Больница"}, {"pr", "W"}});
    const Record basic = addSubmission(db.med14_s_5, "57");
    const Record accounts = addRow(db.spr_124_bux, {{"cd", "57"}, {"str_02_3", 7300}});
};

TEST_F(SubmissionCheck, EachWrongLineGivesItsRows) {
    ASSERT_THAT(check(), IsEmpty());
    const QString line59 = "|Стр.59(норма) = 0.00 не <> стр.59(ЛПУ) = 1.00 разн.= -1.00 КОД ЛПУ = 57|1.00|0.00";
    // Small differences in payment are tolerated: staz_71 at 4999.6 brings the sum to 7299.60
    // without a payment row, while the 0.5 in dr_yh_70_2 gives one. staz_7 at 4000 gives two rows,
    // since it misses the planned 5000 and also falls below staz_71.
    const std::vector<Change> changes{
        {"staz_3", 12, {"стр.01|Строка 01 д.б. равна = 10 КОД ЛПУ = 57|12.00|10"}},
        {"staz_5", 0, {}},
        {"staz_71", 4999.6_d, {"стр.10|стр. 10\\14a не в интервале 30%-100% КОД ЛПУ = 57||"}},
        {"staz_7",
         4000,
         {"стр.10|Строка 10 д.б. равна = 5000.00 КОД ЛПУ = 57|4000.00|5000",
          "стр.14a|стр. 14a > стр. 10 КОД ЛПУ = 57||"}},
        {"dr_yh_70_2", 0.5_d, {"ОШ.№1|ОПЛАТA д.б. равна = 7300.00 РАЗНОСТЬ = -0.50 ЛПУ = 57|7300.50|7300.00"}},
        {"amb_23_2",
         1,
         {"стр.21|Строка 21(норм) д.б. равна = 0.00 КОД ЛПУ = 57|1.00|0.00",
          "|Стр.21+26(норма) = 0.00 не <> стр.21+26(ЛПУ) = 1.00 разн.= -1.00 КОД ЛПУ = 57|1.00|0.00"}},
        {"stom_35_2",
         1,
         {"|SOS !!!!!Стр.36(норма) = 0.00 не <> стр.36(ЛПУ) = 1.00 разн.= -1.00 КОД ЛПУ = 57|1.00|0.00",
          "|Стр.36(норма) = 0.00 не <> стр.36(ЛПУ) = 1.00 разн.= -1.00 КОД ЛПУ = 57|1.00|0.00"}},
        {"stom_21", 0, {"Лист.№3|Предупреждение ! Незаполнены строки 45a;45;33;37;41; КОД ЛПУ = 57||"}},
        {"ds_by_28_2", 1, {line59, line59}},
        {"s_dom_422", 1, {"стр.77|Строка 77 д.б. равна = 0.00 КОД ЛПУ = 57|1.00|0.00"}},
        {"s_dom_421", 1, {}},
    };
    for (const auto& [line, value, rows] : changes) {
        // Kept so that the line can be put back after the check; otherwise the errors of one
        // change would show up in the next.
        const Decimal correct = form.number(line);
        set({{line, value}});
        // The changes share this one expectation, so the streamed text is what tells them apart in
        // a failure.
        EXPECT_EQ(check(), rows) << line.view() << " = " << value;
        set({{line, correct}});
    }
}

TEST_F(SubmissionCheck, ASheetThatIsNotFilledGivesItsFirstCaseOnly) {
    set({{"staz_6", 0},
         {"staz_7", 0},
         {"amb_13", 0},
         {"amb_28", 0},
         {"amb_17", 1000},
         {"stom_22", 0},
         {"ds_by_27", 0},
         {"ds_by_28", 0},
         {"s_dom_422", 1}});
    // The results are zero but the payments remain, and each sheet reports on that: amb_171 +
    // stom_221 = 900 + 600 = 1500 exceeds the 1000 left in amb_17.
    EXPECT_THAT(check(), ElementsAre("Лист №1|Незаполнены строки 01;03;05;10 КОД ЛПУ = 57||",
                                     "стр.32a|стр. 32a + 45a > стр. 15+22+27+23+37+41 КОД ЛПУ = 57|1500.00|1000.00",
                                     "стр.32a|стр. 15+22+27/32a не в интервале 30%-100% КОД ЛПУ = 57||",
                                     "Лист.№3|Предупреждение ! Незаполнены строки 45a;45;33;37;41; КОД ЛПУ = 57||",
                                     "Лист №4|стр.68а;60;50;55;, есть оплата но нет результ.строк КОД ЛПУ = 57||"));

    set({{"staz_71", 0}, {"amb_17", 0}, {"stom_221", 0}, {"ds_by_29", 0}, {"ds_by_291", 0}});
    // amb_171 = 900 is the only payment left, so the accounts must follow it or a payment row
    // would join the list.
    accounts.set("str_02_3", 900);
    // Without those payments the sheets move on to other cases. The s_dom_422 set in the first
    // step shows only now, when sheet 4 no longer has a payment without results.
    EXPECT_THAT(check(), ElementsAre("Лист №1|Незаполнены строки 10;05;03;01;14a КОД ЛПУ = 57||",
                                     "стр.32a|стр. 32a > стр.15+22+27 КОД ЛПУ = 57|900.00|0.00",
                                     "Лист №3|Предупреждение !, Незаполнена строка 45a||",
                                     "стр.77|НОРМА стр.77 не равна КОД ЛПУ = 57||"));
}

TEST_F(SubmissionCheck, OnlyErrorsWithholdTheMark) {
    const Record directory = addSubmission(db.f14_lpu, "57", {}, {"2020", "1 ", "3 "});
    // Goes into the basic column alone, which makes the two columns disagree.
    basic.set("stom_35", 1);
    EXPECT_THAT(check(),
                ElementsAre("|Столбец 'ВСЕГО' стр.33-45 не равны Столбец 'Баз.ОМС' стр.33-45 ЛПУ = 57|Всего|Баз.ОМС"));
    EXPECT_EQ(db.ohib_f14.first().trimmed("lpu_name"), "57");
    // The error leaves the W of the submission as it was, while the directory row gets its *.
    EXPECT_EQ(form.text("pr") + directory.text("reg_0"), "W*");

    basic.set("stom_35", 0);
    // This is the row of class 3. Its 4000 against staz_71 = 5000 gives an informational row,
    // which does not keep the submission from being marked.
    db.st_nr_s.first().set("n61", 4000);
    session.reportingPeriod().writeTo(directory);
    EXPECT_THAT(check(), ElementsAre("ИНФ.№14a|Строка 14a д.б. равна = 4000.00 КОД ЛПУ = 57|5000.00|4000"));
    EXPECT_EQ(db.ohib_f14.first().trimmed("lpu_name"), "Больница");
    EXPECT_EQ(form.text("pr") + directory.text("reg_0"), "*+");
}

}  // namespace
}  // namespace ezu::summary
