/*
 * Tests summaries of a chosen group of organisations, above all that one group's totals replace
 * those of the group before. The fixture gives four organisations the figures 1, 10, 100 and 1000;
 * the rural group takes the first two, so its totals are 11.
 */
#include "summary/group_summaries.h"

#include "db/volumes.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::summary {
namespace {

using testing::ElementsAre;

struct GroupSummaries : FundTest {
    GroupSummaries() {
        int unit = 1;
        for (const QString code : {"63", "n2", "l9", "A6"}) {
            addSubmission(db.med14_s, code, {{"amb_23_4", unit}});
            addRow(db.st_nr_s, {{"n4", code}, {"otd_cod", care::polyclinic}, {"r1", unit}, {"sum_ing32", unit}});
            addRow(db.koiki, {{"codlpu", code}, {"k_kr_stac0", QString::number(unit)}});
            addRow(db.stat_1, {{"kod", code}, {"w3", unit}});
            unit *= 10;
        }
        addRow(db.koiki, {{"codlpu", regionalCode}});
    }

    void summarise(const Group& group) {
        run([&](Session& session) {
            // The identity is a named object so that it lasts until the group is summed; a
            // temporary would be gone before the next line.
            const BorrowedIdentity identity(session);
            summariseGroup(session, group);
        });
    }
};

TEST_F(GroupSummaries, EachGroupReplacesTheTotalsOfTheLast) {
    addSubmission(db.med14_s, "63", {{"amb_23_4", 5000}}, {"2020", "1 ", "3 "});
    addSubmission(db.med14_s_5, "n2", {{"amb_23_4", 9}});
    db.stat_1.last().markDeleted();
    db.ohib_f14.append();
    summarise(privateOrganisations);
    // The boxes of the first group are dropped so that those compared below belong to the second
    // alone.
    ui.clear();
    // A value left over from earlier work must not linger: this 5 is 0 after the summary.
    session.like[like_1_51] = 5;
    summarise(ruralOrganisations);

    EXPECT_THAT(rowsOf(db.f14_med_foms, "lpu_cod amb_23_4 lpu_name"),
                ElementsAre("99001|11|" + ruralOrganisations.title.left(54).trimmed()));
    EXPECT_THAT(rowsOf(db.f14_med_foms5, "lpu_cod amb_23_4"), ElementsAre("99001|9"));
    EXPECT_EQ(db.st_nr_s_foms.size(), 21);
    // r1 is summed to 11, whereas sum_ing32 stays at 0 although the two organisations hold the
    // same figures there.
    EXPECT_EQ(rowsOf(db.st_nr_s_foms, "n4 r1 sum_ing32").first(), "ww|11|0");
    EXPECT_EQ(rowsOf(db.koiki, "codlpu k_kr_stac0").last(), "ww|  11");
    EXPECT_THAT(rowsOf(db.stat_1, "kod w3"), ElementsAre("63|1", "n2|10", "l9|100", "A6|1000", "ww|11"));
    EXPECT_EQ(db.lpu_otd_138.size(), 4);
    EXPECT_EQ(session.like[like_2_22], 11);
    EXPECT_EQ(session.like[like_1_51], 0);
    EXPECT_TRUE(db.ohib_f14.isEmpty());
    EXPECT_THAT(ui.boxes, ElementsAre(Box{"ЛПУ НЕ ВХОДИТ В РАСЧЕТ ПО ПЕРИОДУ(НЕТ ДАННЫХ ЗА ПЕРИОД)+' '= 63", Icon::Stop,
                                          "ВНИМАНИЕ !!!! ЛПУ №   63"},
                                      Box{"Засчитано записей в расчет", Icon::Question, "         1"},
                                      Box{"Не соответствует расчету записей", Icon::Question, "         0"}));
}

TEST_F(GroupSummaries, RefusedPeriodChangesNoTable) {
    // This row plays the part of a former result, whose 5 must survive the refusal.
    addRow(db.st_nr_s_foms, {{"n4", regionalCode}, {"r1", 5}});
    session.god0 = "2012";
    summarise(ruralOrganisations);

    EXPECT_THAT(ui.texts(), ElementsAre("Неправильно задан год:"));
    EXPECT_THAT(rowsOf(db.st_nr_s_foms, "r1"), ElementsAre("5"));
}

}  // namespace
}  // namespace ezu::summary
