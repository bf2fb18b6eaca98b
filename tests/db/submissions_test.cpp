/*
 * Checks the field counts of the form tables and the way submissions are stored, found by code and
 * period, and copied into a work table.
 */
#include "db/submissions.h"

#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/schemas.h"
#include "support/testing.h"

namespace ezu {
namespace {

const Period june{"2020", "2 ", "6 "};

TEST(FormTables, HaveTheFieldsOfThePaperForms) {
    EXPECT_EQ(form14::baseFields().size(), 111U);
    EXPECT_EQ(schemas::f14_med_5().only(form14::allFields()).fields().size(), 197U);
    // Together the sections must name each number field of f14_med_5 exactly once: a field that is
    // missing, or listed in two sections, fails the comparison.
    const FieldList sections = form14::hospitalLines() + form14::polyclinicLines() + form14::dentistryLines() +
                               form14::dayHospitalLines() + form14::homeHospitalLines() +
                               form14::otherInstitutionLines() + form14::moneyLines();
    EXPECT_THAT(sections, testing::UnorderedElementsAreArray(schemas::f14_med_5().numberNames()));
    EXPECT_EQ(schemas::f14_lpu().fields().size(), 64U);
    EXPECT_TRUE(schemas::comparison(3).has("ds_b_27_1a") && schemas::comparison(3).has("ds_by_291a"));
    EXPECT_EQ(secondGridCells().size(), 126U);

    const std::pair<Schema, size_t> figures[] = {
        {schemas::f14_med_55(), 119}, {schemas::f14_med_2015n(), 229}, {schemas::comparison(1), 42},
        {schemas::comparison(2), 54}, {schemas::comparison(3), 36},    {schemas::comparison(4), 30},
        {schemas::f14_med_str(), 50}, {schemas::s_0_0(), 181},         {schemas::s_0_0a(), 156},
        {schemas::s_62_1(), 192},     {schemas::s_62_51(), 132},       {schemas::f62_r1(), 70},
        {schemas::f62_r2_r7(), 53},
    };
    for (const auto& [schema, count] : figures) EXPECT_EQ(schema.numberNames().size(), count);
}

TEST(Submissions, AKeyFindsOnlyItsOwnSpelling) {
    Table store(schemas::s_0_0());
    const Record stored = findOrAddSubmission(store, {"p3", june}).record;

    // Trailing blanks in the code or the period make no difference, but letter case, a shortened
    // code and a leading zero in the month do.
    EXPECT_EQ(findSubmission(store, {"p3    ", {"2020", "2", "6"}}), stored);
    EXPECT_FALSE(findSubmission(store, {"P3", june}));
    EXPECT_FALSE(findSubmission(store, {"p", june}));
    EXPECT_FALSE(findSubmission(store, {"p3", {"2020", "2 ", "06"}}));
}

TEST(Submissions, AWorkTableHoldsTheStoredRecordOrABlankOne) {
    const QDate today(2020, 7, 15);
    Table store(schemas::s_0_0());
    Table work(schemas::s_0_0());
    // The 5 gives the copied record something to show, and something that must be gone after the
    // next copy.
    findOrAddSubmission(store, {"57", june}).record.set("str_37_4", 5);

    EXPECT_TRUE(copyToWorkTable(store, work, {"57", june}, firstGridCells(), today));
    EXPECT_EQ(work.first().number("str_37_4"), 5);

    // Nothing is stored for 58, so the result is false, yet the work table is not left empty: its
    // single row has the new code, the date passed in and zero figures, with nothing left over
    // from 57.
    EXPECT_FALSE(copyToWorkTable(store, work, {"58", june}, firstGridCells(), today));
    ASSERT_EQ(work.size(), 1);
    EXPECT_EQ(work.first().text("lpu_cod"), "58");
    EXPECT_EQ(work.first().date("data_ras"), today);
    EXPECT_EQ(work.first().number("str_37_4"), 0);
}

}  // namespace
}  // namespace ezu
