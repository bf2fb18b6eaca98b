/*
 * Checks how department rows from LPU_OTD9.DBF and the lpu_otd tables are summed into the
 * f14_med_lpu_otd9 family of totals for the organisation chosen in the session. Most figures
 * double from row to row, so a sum shows which rows went into it. The last test checks that totals
 * already built remain when a later build fails or finds no file.
 */
#include "discrepancies/department_totals.h"

#include <QFile>

#include "db/schemas.h"
#include "support/installation.h"
#include "support/table_rows.h"

namespace ezu::discrepancies {
namespace {

using testing::ElementsAre;

// The key reads "n4|otd|kateg". The third part may be left out: value(2) then gives an empty text,
// where parts[2] would be out of range.
Record addDepartment(Table& table, const QString& key, std::initializer_list<FieldValue> values) {
    const QStringList parts = key.split('|');
    const Record row = addRow(table, {{"n4", parts[0]}, {"otd", parts[1]}, {"kateg", parts.value(2)}});
    setFields(row, values);
    return row;
}

struct DepartmentTotals : FundTest {
    DepartmentTotals() {
        // note and n900 are added to the schema here, so the totals can show them only by taking
        // over the file's own columns.
        Table file(schemas::f14_med_lpu_otd9().text("note", 10).number("n900", 8, 2));
        // Rows get 1, 2, 4, 8, 16, 32 and 64. The 32 of department 570 and the 64 of organisation
        // 58 must turn up in no total.
        for (int figure = 1; const char* key : {"57|57", "57|57", "57|57|Д", "57|118", "57|118|Д", "57|570", "58|58"}) {
            addDepartment(file, key, {{"note", QString("с %1").arg(figure)}, {"n900", figure}});
            figure *= 2;
        }
        file.write(path);
        session.dogcod_a = "57    ";
        session.name_lpu_62 = "Больница";
    }

    // Set before the constructor body runs, although declared below it, so the body can write the
    // file there.
    const QString path = session.dataPath("IMPORT/LPU_OTD9.DBF");
};

TEST_F(DepartmentTotals, TakeTheColumnsOfTheirSourcesAndTheTextsOfTheFirstRow) {
    for (int figure = 1; const char* key : {"57|250", "57|248", "57|1-У", "57|348", "57|350|Д", "ww|248"}) {
        for (Table* table : {&db.lpu_otd_248, &db.lpu_otd_351}) addDepartment(*table, key, {{"n56", figure}});
        figure *= 2;
    }
    run(totalDepartments);
    // The second run must replace the totals; adding to them would double each figure.
    run(totalDepartments);

    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9, "otd note n900"), ElementsAre("57|с 1|3"));
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9d, "n900"), ElementsAre("4"));
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9118, "n900"), ElementsAre("8"));
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd118, "n900"), ElementsAre("16"));
    // 1 + 2 + 4 + 8 = 15 leaves out the row marked Д (16) and the ww row (32).
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9351, "otd n56"), ElementsAre("1-У|15"));
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9248, "otd n56"), ElementsAre("248|3"));
    EXPECT_THAT(rowsOf(db.f14_med_lpu_otd9348, "otd n56"), ElementsAre("348|8"));
    EXPECT_TRUE(db.f14_med_lpu_otd9101.isEmpty());
    EXPECT_EQ(ui.boxes.back(), (Box{"ОКОНЧАНИЕ ФОРМИРОВАНИЯ ИНФОРМАЦИИ ", Icon::Question, "ВНИМАНИЕ !!!!!!", 1500}));
}

TEST_F(DepartmentTotals, SpecialisedCareCountsThePolyclinicAndItsMarkedServices) {
    addRow(db.usl0, {{"usl_cod_t", "A10"}, {"usl_norm", 2}});
    addRow(db.usl0, {{"usl_cod_t", "B"}, {"usl_norm", 1}});
    addDepartment(db.lpu_otd_101, "57|128", {{"n146", 1}, {"n308", 20}, {"n311", 7}});
    addDepartment(db.lpu_otd_101, "57|1-У", {{"usl_cod_t", "A10"}, {"n146", 2}, {"n310", 300}});
    // A1 is a mere beginning of the listed A10, and B is listed with usl_norm 1 instead of 2.
    // Neither may add its 1000.
    for (const char* service : {"A1", "B"}) {
        addDepartment(db.lpu_otd_101, "57|1-У", {{"usl_cod_t", service}, {"n146", 1000}});
    }
    for (const char* key : {"57|101|Д", "57|1-У|Д", "57|109", "57|110", "57|118", "58|118"}) {
        addDepartment(db.lpu_otd_101, key, {{"usl_cod_t", "A10"}, {"n146", 1000}});
    }
    const auto totalOf = [&](const QString& code) {
        session.dogcod_a = code;
        run(totalDepartments);
        return rowsOf(db.f14_med_lpu_otd9101, "n4 n5 n146 n308 n310 n311");
    };

    // n146 takes in two other columns: 1 + 2 + 20 (n308) + 300 (n310) = 323. The 7 of n311 stays
    // out.
    EXPECT_THAT(totalOf("57"), ElementsAre("57|Больница|323|20|300|7"));
    EXPECT_THAT(totalOf("58"), ElementsAre("58|Больница|0|0|0|0"));
    EXPECT_THAT(totalOf("  "), ElementsAre());
    EXPECT_TRUE(db.f14_med_lpu_otd9.isEmpty());
}

TEST_F(DepartmentTotals, OutliveABuildThatFailsOrHasNoFile) {
    run(totalDepartments);
    // Each row fits its column, but their sum does not, which makes the build fail.
    for (int row = 0; row < 2; ++row) addDepartment(db.lpu_otd_351, "58|351", {{"n56", 999999999999.99_d}});
    session.dogcod_a = "58";
    EXPECT_FALSE(attempt(totalDepartments));

    QFile::remove(path);
    run(totalDepartments);
    EXPECT_EQ(ui.boxes.back(), (Box{"НЕТ НЕОБХОДИМОГО ФАЙЛА(LPU_OTD9) ДАННОЙ КОНСТРУКЦИИ ДЛЯ РАБОТЫ !!!!!", Icon::Stop,
                                    "ВНИМАНИЕ ! ЗАПРОС НЕ ОБРАБОТАН"}));

    run(previewDepartmentTotals);
    // 3 is the 1 + 2 of organisation 57 from the first run, though the session now names 58.
    EXPECT_THAT(output.lastText(), HasText("По организации в целом n900 3 "));
}

}  // namespace
}  // namespace ezu::discrepancies
