/*
 * Compares the norms in f14_med_2015n with the submissions in med14_s, once by collecting
 * differing values into f14_med_2015v and once by listing each difference as text in ohib_f14.
 * Both runs start from the same fixture and must end with the same closing boxes. The last test
 * makes each form line differ, to pin how many differences are listed and how many are counted.
 */
#include "discrepancies/comparison.h"

#include "db/form14_fields.h"
#include "support/error_rows.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::discrepancies {
namespace {

using testing::ElementsAre;

// Two norm rows and two submissions share the code p3. The first norm row, with 100, is the one
// compared although it is marked deleted; the second, with 120, would hide the June difference.
// "P3" in capitals finds no norm and adds no error, but is among the 4 records read.
struct Discrepancies : FundTest {
    Discrepancies() {
        addRow(db.f14_med_2015v, {{"lpu_cod", "ww"}});
        addRow(db.f14_med_2015n, {{"lpu_cod", "p3"}, {"staz_5", 100}, {"amb_171", 5}, {"stom_221", 10}}).markDeleted();
        addRow(db.f14_med_2015n, {{"lpu_cod", "p3"}, {"staz_5", 120}});
        addRow(db.f14_med_2015n, {{"lpu_cod", "01"}, {"staz_5", 7}});
        addSubmission(db.med14_s, "p3", {{"lpu_name", "Июнь"}, {"staz_5", 120}, {"amb_171", 5}, {"stom_221", 12}});
        addSubmission(db.med14_s, "p3", {{"lpu_name", "Март"}, {"staz_5", 100.01_d}, {"stom_221", 10}},
                      {"2020", "1 ", "3 "})
            .markDeleted();
        addSubmission(db.med14_s, "P3", {{"staz_5", 1}});
        addSubmission(db.med14_s, "01", {{"staz_5", 7}});
    }

    const QStringList closingBoxes{"Прочитано записей =           4",
                                   "Ошибок найдено по стационару: =           2  по поликлиники: =          1",
                                   "ОКОНЧАНИЕ ФОРМИРОВАНИЯ ИНФОРМАЦИИ "};
};

TEST_F(Discrepancies, FormationKeepsTheFirstDifferingHeaderAndTheLastValues) {
    run(collectDiscrepancies);

    // March comes first and gives the header, then June overwrites staz_5 with 120. The old ww row
    // is gone, and stom_221 stays 0 although June differs there.
    EXPECT_THAT(rowsOf(db.f14_med_2015v, "lpu_cod lpu_name kvart mes_0 staz_5 amb_171 stom_221"),
                ElementsAre("p3|Март|1|3|120|0|0"));
    EXPECT_EQ(db.f14_med_2015v.first().date("data_ras"), QDate(2020, 7, 15));
    EXPECT_TRUE(db.ohib_f14.isEmpty());
    EXPECT_EQ(ui.texts(), closingBoxes);
    EXPECT_THAT(ui.progress, ElementsAre("Индексация файла  ----> 20%"));
}

TEST_F(Discrepancies, ProtocolFollowsTheEarlierErrorsWithEachSubmissionsOwnPeriod) {
    addRow(db.ohib_f14, {{"ohib", "прежняя"}});
    run(listDiscrepancies);

    EXPECT_THAT(
        plainRows(db.ohib_f14),
        ElementsAre("|прежняя||", "|Стр.05(норм) = 100.00 не <> стр.05(ЛПУ) = 100.01 разн.= -0.01|100.01|100.00",
                    "|Стр.32а/7(норм) = 5.00 не <> стр.32а\\7(ЛПУ) = 0.00 разн.= 5.00|0.00|5.00",
                    "|Стр.05(норм) = 100.00 не <> стр.05(ЛПУ) = 120.00 разн.= -20.00|120.00|100.00",
                    "|Стр.45а/4(ЛПУ) = 12.00 не <> Норме = 10.00 разн.= -2.00|12.00|10.00"));
    // The first text has 61 characters as listed above, so 85 pins the blanks inside it.
    EXPECT_EQ(db.ohib_f14.at(1).trimmed("ohib").size(), 85);
    EXPECT_EQ(db.ohib_f14.at(2).trimmed("ohib").size(), 91);
    EXPECT_THAT(rowsOf(db.ohib_f14, "lpu_name mes_0"), ElementsAre("|", "Март|3", "Март|3", "Июнь|6", "Июнь|6"));
    EXPECT_TRUE(db.f14_med_2015v.isEmpty());
    EXPECT_EQ(ui.texts(), closingBoxes);
}

TEST_F(Discrepancies, AFormThatDiffersEverywhereGives107RowsOfWhich52AreCounted) {
    db.med14_s.clear();
    const Record form = addSubmission(db.med14_s, "01");
    // The norm for 01 is 7 in staz_5 and nothing elsewhere, so a 1 differs on each line.
    for (const FieldName line : form14::lines()) form.set(line, 1);
    run(listDiscrepancies);

    EXPECT_EQ(db.ohib_f14.size(), 107);
    EXPECT_EQ(ui.texts().at(1).simplified(), "Ошибок найдено по стационару: = 15 по поликлиники: = 37");

    run(collectDiscrepancies);
    // Each collected value is 1, so the sum counts the fields: 15 + 37 = 52.
    EXPECT_EQ(db.f14_med_2015v.first().sum(form14::lines()), 52);
}

}  // namespace
}  // namespace ezu::discrepancies
