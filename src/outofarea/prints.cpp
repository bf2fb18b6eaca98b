/*
 * Turns the out-of-area figures into printed lines and previews them for the region, for each
 * organisation or for the last extract. The three entry points choose the records, `addLines()`
 * sums them by the fixed layout in `sections()`, and `preview()` hands the lines and the source
 * records to the report. A new line in print needs only a new entry in `sections()`, provided that
 * its fields exist in both figure tables.
 */
#include "outofarea/prints.h"

#include <vector>

#include "app/notices.h"
#include "db/directory.h"
#include "db/rows.h"
#include "db/totals.h"

namespace ezu::outofarea {
namespace {

/// The fields of one printed line. Only the two hospitals have days.
struct Line {
    // Filled by position as caption, number, cost, days, while the printed table has days before
    // cost. Trailing fields may be left out: "Услуги" names only `staz_5_2`, so its cost and days
    // stay empty and count as zero.
    QString caption;
    FieldName number;
    FieldName cost;
    FieldName days;
};

// The title is repeated on each printed row of the section, and a section whose lines are all zero
// leaves no row.
struct Section {
    QString title;
    std::vector<Line> lines;
};

/// Fields that only repeat another one are left out.
const std::vector<Section>& sections() {
    // clang-format off
    static const std::vector<Section> all{
        {"Стационар", {
            {"Случаи лечения, всего",            "staz_05_6",  "staz_05_9",  "staz_6_2"},
            {"Случаи лечения, дети",             "staz_06_6",  "staz_06_9",  "staz_11"},
            {"Высокотехнологичная помощь",       "staz_15_6v", "staz_15_9v", "staz_6_2v"},
            {"Высокотехнологичная помощь, дети", "staz_15_6d", "staz_15_9d", "staz_11v_d"},
            {"Медицинская реабилитация",         "staz_08_6",  "staz_08_9",  "staz_6_2p"},
            {"Медицинская реабилитация, дети",   "staz_08_6d", "staz_08_9d", "staz_11p_d"},
            {"Услуги",                           "staz_5_2"},
            {"Услуги, дети",                     "staz_09"},
        }},
        {"Поликлиника", {
            {"Посещения, всего",                                "amb_15_6", "amb_15_9"},
            {"Посещения, дети",                                 "amb_23",   "amb_17_1"},
            {"Обращения, всего",                                "amb_27_6", "amb_27_9"},
            {"Обращения, дети",                                 "amb_28_2", "amb_29_5"},
            {"Неотложная помощь, всего",                        "amb_22_6", "amb_22_9"},
            {"Неотложная помощь, дети",                         "amb_27",   "amb_24_5"},
            {"Первичная специализированная: посещения",         "amb_21_6", "amb_21_9"},
            {"Первичная специализированная: посещения, дети",   "amb_18_6", "amb_18_9"},
            {"Первичная специализированная: обращения",         "amb_32_6", "amb_32_9"},
            {"Первичная специализированная: обращения, дети",   "amb_29_6", "amb_29_9"},
            {"Первичная специализированная: неотложная",        "amb_26_6", "amb_26_9"},
            {"Первичная специализированная: неотложная, дети",  "amb_24_6", "amb_24_9"},
            {"Профиль 32: посещения",                           "amb_16_6", "amb_16_9"},
            {"Профиль 32: обращения",                           "amb_28_6", "amb_28_9"},
            {"Профиль 32: неотложная помощь",                   "amb_23_6", "amb_23_9"},
            {"Центры здоровья",                                 "amb_17_6", "amb_17_9"},
            {"Центры здоровья, дети",                           "amb_19_6", "amb_19_9"},
        }},
        {"Стоматология", {
            {"Посещения, всего",         "st_3_91",  "st_3_41"},
            {"Посещения, дети",          "st_3_91d", "st_3_41d"},
            {"Обращения, всего",         "st_3_49",  "st_3_50"},
            {"Обращения, дети",          "st_3_49d", "st_3_50d"},
            {"Неотложная помощь, всего", "st_3_45",  "st_3_46"},
            {"Неотложная помощь, дети",  "st_3_45d", "st_3_46d"},
        }},
        {"Дневной стационар", {
            {"Случаи лечения, всего",           "ds_by_27",   "ds_by_29",   "ds_by_28"},
            {"Случаи лечения, дети",            "ds_by_27d",  "ds_by_29d",  "ds_by_28d"},
            {"Медицинская реабилитация",        "ds_by_27_3", "ds_by_29_4", "ds_by_28_3"},
            {"Первичная помощь",                "ds_by_50_7", "ds_by_60_7", "ds_by_55_7"},
            {"Первичная помощь, дети",          "ds_by_51_7", "ds_by_61_7", "ds_by_56_7"},
            {"Специализированная помощь",       "ds_by_50_8", "ds_by_60_8", "ds_by_55_8"},
            {"Специализированная помощь, дети", "ds_by_51_8", "ds_by_61_8", "ds_by_56_8"},
        }},
        {"Скорая помощь", {
            {"Вызовы, всего", "s_dom_46",   "s_dom_422"},
            {"Вызовы, дети",  "s_dom_45_1", "s_dom_423"},
        }},
    };
    // clang-format on
    return all;
}

// `addLines()` fills these columns by name, so a change of name here must be made there too.
Table lineTable() {
    return Table(Schema().texts({"owner", "section", "caption"}, 200).numbers({"number", "days", "cost"}, 20, 2));
}

/// The sums of `figures` on each line where they are not zero.
void addLines(Table& printed, const Records& figures, const QString& owner = {}) {
    // An empty field name gives zero without asking the records for a column that has no name.
    const auto total = [&](FieldName field) { return field.isEmpty() ? Decimal() : sumOf(figures, field); };
    for (const auto& [title, lines] : sections()) {
        for (const Line& line : lines) {
            const Decimal number = total(line.number), days = total(line.days), cost = total(line.cost);
            // A line is dropped only when all three sums are zero: number 0 with cost 150 is still
            // printed. The test is on sums, so amounts of 5 and -5 in two records cancel out.
            if (number.isZero() && days.isZero() && cost.isZero()) continue;
            const Record row = addRow(printed, {{"owner", owner}, {"section", title}, {"caption", line.caption}});
            setFields(row, {{"number", number}, {"days", days}, {"cost", cost}});
        }
    }
}

QString nameInDirectory(const Database& db, const QString& code) {
    return findOrganisation(db, code).text("lpu_name").trimmed();
}

// Trimmed for the case of an empty name: code 07 then gives "(код 07)" without a leading blank.
// Both values go in through one `arg()` call, so a "%2" inside a name is left as it is.
QString titleOf(const QString& name, const QString& code) {
    return QString("%1 (код %2)").arg(name, code).trimmed();
}

/// The extract outlives the choice in the list, and must not be printed under another organisation's name.
QString ownerOfExtract(const Session& session) {
    // The first row speaks for the whole extract, since `extractPickedOrganisation()` fills it
    // with the rows of a single code. With no rows there is no code to show, and the picked name
    // stands alone.
    const Record row = session.db.f14_mtr_00011n_mo.first();
    if (!row) return session.name_lpu_62.trimmed();
    const QString code = row.trimmed("lpu_cod");
    // Both sides are padded to two characters, the width that the extraction searches by, so a
    // code that lost its blanks in trimming still matches.
    const bool isPicked = padded(code, 2) == padded(session.dogcod_a, 2);
    return titleOf(isPicked ? session.name_lpu_62.trimmed() : nameInDirectory(session.db, code), code);
}

/// `figures` give the grand total. They are of no particular period.
void preview(Session& session, Report report, const Table& printed, const Records& figures) {
    // `report` is a copy that is completed here: callers give its name and, for the extract, the
    // organisation. The records come from `printed`, which the caller keeps alive until the
    // preview returns.
    report.tables["lines"] = printed.records();
    report.tables["figures"] = figures;
    report.parameters["period_heading"] = QString();
    session.reports.preview(report);
    reportFormed(session.ui);
}

}  // namespace

void previewRegion(Session& session) {
    // Leaves the regional row out; summed together with the organisations it would count their
    // figures twice.
    const Records figures = organisationsRows(session.db.f14_mtr_00011n);
    Table printed = lineTable();
    addLines(printed, figures);
    preview(session, {"inpg_2015-f"}, printed, figures);
}

void previewOrganisations(Session& session) {
    const Records figures = organisationsRows(session.db.f14_mtr_00011n);
    Table printed = lineTable();
    // Each record is summed alone, so two records of one organisation would give two sets of lines
    // under the same title. An organisation with nothing but zeros gets no line, though its record
    // still goes into `figures`.
    for (const Record& row : figures) {
        const QString code = row.trimmed("lpu_cod");
        addLines(printed, {row}, titleOf(nameInDirectory(session.db, code), code));
    }
    preview(session, {"inpg_2015_ig2015_lpu"}, printed, figures);
}

void previewExtract(Session& session) {
    // Taken whole, without the filter of the other two prints. Where the extract has several rows
    // of the organisation, each line shows their sum.
    const Records figures = session.db.f14_mtr_00011n_mo.records();
    Table printed = lineTable();
    addLines(printed, figures);
    preview(session, {"prot_lpu_09_2015MTR", {}, {{"organisation", ownerOfExtract(session)}}}, printed, figures);
}

}  // namespace ezu::outofarea
