/*
 * Sums the department rows of one organisation into eight work tables and prints their figures.
 * Four totals come from the imported file and four from tables of the database. Seven of the
 * tables are made anew with the columns of their source, while the one for specialised care keeps
 * its own. The preview reads only the first record of each table, so it shows the last build and
 * takes the organisation from there.
 */
#include "discrepancies/department_totals.h"

#include <QFileInfo>

#include "app/notices.h"
#include "db/directory.h"
#include "db/rows.h"
#include "db/schemas.h"
#include "db/totals.h"
#include "summary/regional_statistics.h"

namespace ezu::discrepancies {
namespace {

const QString allAges = " ";
const QString children = "Д";
const QString dentistry = "118";
const QString services = "1-У";

// The look-ups below give the first one, or all three, of these parts, so their order matters.
Order byDepartment(const Table& departments) {
    return departments.by({"n4", "otd", "kateg"});
}

// The department stands between the code and the age group in the order, so the key can hold only
// the code, and the age group is filtered afterwards.
Records allAgesRows(const Table& departments, const QString& code) {
    return filtered(byDepartment(departments).findAll({code}),
                    [](const Record& row) { return row.text("kateg") == allAges; });
}

// Compares the number with which the department's text begins, both ends included: 250 lies within
// 248 to 250, 251 does not.
Records withinDepartments(const Records& rows, int first, int last) {
    return filtered(rows, [&](const Record& row) {
        const Decimal department = Decimal::leadingNumber(row.text("otd"));
        return department >= first && department <= last;
    });
}

void buildPlainTotals(Session& session, const Table& file, const QString& code) {
    Database& db = session.db;
    const auto total = [&](Table& result, const Table& source, const Records& rows) {
        replaceByTotal(session.storage, result, source, rows);
    };
    // The rows of the organisation as a whole have its code in place of a department's.
    total(db.f14_med_lpu_otd9, file, byDepartment(file).findAll({code, code, allAges}));
    // The children's rows are totalled apart and are not added to the total of all ages.
    total(db.f14_med_lpu_otd9d, file, byDepartment(file).findAll({code, code, children}));
    total(db.f14_med_lpu_otd9118, file, byDepartment(file).findAll({code, dentistry, allAges}));
    total(db.f14_med_lpu_otd118, file, byDepartment(file).findAll({code, dentistry, children}));
    total(db.f14_med_lpu_otd9351, db.lpu_otd_351, allAgesRows(db.lpu_otd_351, code));

    // One table serves two totals, told apart by the range of departments.
    const Records rehabilitation = allAgesRows(db.lpu_otd_248, code);
    total(db.f14_med_lpu_otd9248, db.lpu_otd_248, withinDepartments(rehabilitation, 248, 250));
    total(db.f14_med_lpu_otd9348, db.lpu_otd_248, withinDepartments(rehabilitation, 348, 350));
}

// For most departments the list decides. Rows of "1-У" are decided one by one, by the code of
// their service.
bool isSpecialisedCare(const Database& db, const Record& row) {
    const QString department = row.trimmed("otd");
    if (department != services) return summary::departments::polyclinic().contains(department);
    return isSpecialisedService(db, row.text("usl_cod_t"));
}

void buildSpecialisedCareTotal(Database& db, const QString& code, const QString& name) {
    // Emptied and not replaced, so the table keeps its own columns, which the sums below rely on.
    db.f14_med_lpu_otd9101.clear();
    // Without a row for the organisation the table stays empty, and the print passes it over. With
    // rows of which none counts, a record with the code and name is still added.
    if (!byDepartment(db.lpu_otd_101).find({code})) return;
    const Records counted =
        filtered(allAgesRows(db.lpu_otd_101, code), [&](const Record& row) { return isSpecialisedCare(db, row); });
    const Record total = addRow(db.f14_med_lpu_otd9101, {{"n4", code}, {"n5", name}});
    setTotals(total, counted, schemas::f14_med_lpu_otd9101().numberNames());
    // Has to follow `setTotals`, which supplies all three fields. With sums of 100 in `n146`, 20
    // in `n308` and 5 in `n310`, `n146` ends at 125.
    total.add("n146", total.sum({"n308", "n310"}));
}

struct PrintedTotal {
    TableOf table;
    QString title;
};

// The print follows this order.
const std::vector<PrintedTotal> printedTotals{
    {&Database::f14_med_lpu_otd9, "По организации в целом"},
    {&Database::f14_med_lpu_otd9d, "По организации в целом: дети"},
    {&Database::f14_med_lpu_otd9118, "Стоматология (отделение 118)"},
    {&Database::f14_med_lpu_otd118, "Стоматология (отделение 118): дети"},
    {&Database::f14_med_lpu_otd9101, "Первичная специализированная помощь"},
    {&Database::f14_med_lpu_otd9351, "Стационар (таблица отделений 351)"},
    {&Database::f14_med_lpu_otd9248, "Реабилитация (отделения 248-250)"},
    {&Database::f14_med_lpu_otd9348, "Реабилитация (отделения 348-350)"},
};

/// The totals take their columns from files made elsewhere, so the print lists whatever figures they hold.
void addFigures(Table& figures, const QString& title, const Record& total) {
    for (const FieldName field : total.schema().numberNames()) {
        if (total.number(field).isZero()) continue;
        addRow(figures, {{"title", title}, {"field", field.text()}, {"figure", total.number(field)}});
    }
}

}  // namespace

void totalDepartments(Session& session) {
    const QString path = session.dataPath("IMPORT/LPU_OTD9.DBF");
    // Checked before anything is changed, so without the file the totals of the last build stay as
    // they were.
    if (!QFileInfo::exists(path)) {
        return session.ui.show(
            {"НЕТ НЕОБХОДИМОГО ФАЙЛА(LPU_OTD9) ДАННОЙ КОНСТРУКЦИИ ДЛЯ РАБОТЫ !!!!!", Icon::Stop, notProcessedTitle});
    }
    // The department tables are searched by the first two characters of the code.
    const QString code = session.dogcod_a.left(2);
    buildPlainTotals(session, session.readTable(path), code);
    buildSpecialisedCareTotal(session.db, code, session.name_lpu_62);
    reportFormed(session.ui, briefNotice);
}

void previewDepartmentTotals(Session& session) {
    Table figures(Schema().text("title", 60).text("field", 10).number("figure", 20, 2));
    // Not the panel's choice, which may have changed since the build.
    QString organisation;
    for (const auto& [table, title] : printedTotals) {
        const Record total = (session.db.*table).first();
        if (!total) continue;
        addFigures(figures, title, total);
        const QString code = total.trimmed("n4");
        // Set again for each table that has a record, so the last one gives the heading. One build
        // fills them all for the same organisation.
        organisation = code + ' ' + findOrganisation(session.db, code).trimmed("lpu_name");
    }
    session.reports.preview({"prot_lpu_09_2015",
                             {{"figures", figures.records()}},
                             {{"organisation", organisation}, {"period_heading", QString()}}});
    reportFormed(session.ui);
}

}  // namespace ezu::discrepancies
