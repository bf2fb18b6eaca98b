/*
 * Prepares the data of four printed analyses and hands each to the preview under the name of its
 * report. Two of them share compareOutOfArea, which lays reported and planned figures side by side
 * in a temporary table, one row for each organisation and field; the second then keeps only the
 * rows that differ. The other two show the tables of volumes directly, put in order by
 * volumeOrder.
 */
#include "panels/analyses.h"

#include <optional>
#include <utility>

#include "db/submissions.h"
#include "db/volumes.h"

namespace ezu::panels {
namespace {

/// Out-of-area fields are named for their place in the form: `staz_05_6` is line 05, column 6 of the hospital.
QString captionOf(FieldName field) {
    const QString name = field.text();
    // A name with neither prefix is taken for the day hospital, so a field of another section
    // would need a branch of its own.
    const QString sheet = name.startsWith("staz")  ? "Стационар"
                          : name.startsWith("amb") ? "Поликлиника"
                                                   : "Дневной стационар";
    return QString("%1, стр. %2, гр. %3").arg(sheet, name.section('_', -2, -2), name.section('_', -1));
}

Table compareOutOfArea(const Session& session) {
    const Database& db = session.db;
    Table rows(Schema()
                   .text("lpu_cod", 6)
                   .text("lpu_name", 150)
                   .text("field", 10)
                   .text("caption", 40)
                   .numbers({"reported", "planned", "difference"}, 18, 2));
    FieldList compared = db.med14_s_55.schema().numberNames();
    // Only numeric fields present in both tables can be compared; the others are dropped before
    // the loop.
    std::erase_if(compared, [&](FieldName field) { return !db.f14_mtr_00011n.schema().has(field); });

    // Starts without a value, so that the first organisation is not mistaken for a repetition even
    // if its code is blank.
    std::optional<QString> previousCode;
    for (const Record& organisation : db.f14_f_lpu.by({"lpu_cod"}).records()) {
        const QString code = organisation.trimmed("lpu_cod");
        // The directory is walked in the order of the codes, so repeated codes stand together and
        // only the first record of each is used. The exchange stores the current code and compares
        // the one before it.
        if (std::exchange(previousCode, code) == code) continue;
        const Record reported = findSubmission(db.med14_s_55, {code, session.reportingPeriod()});
        const Record planned = db.f14_mtr_00011n.by({"lpu_cod"}).find({code});
        for (const FieldName field : compared) {
            // Fields that are zero on both sides would only lengthen the report; one non-zero side
            // is enough for a row.
            if (reported.number(field).isZero() && planned.number(field).isZero()) continue;
            const Record row = rows.append(organisation);
            row.set("field", field.text());
            row.set("caption", captionOf(field));
            row.set("reported", reported.number(field));
            row.set("planned", planned.number(field));
            // Negative when less was reported than planned: 7 against 10 gives -3.
            row.set("difference", reported.number(field) - planned.number(field));
        }
    }
    return rows;
}

}  // namespace

void previewOutOfAreaComparison(Session& session) {
    const Table rows = compareOutOfArea(session);
    session.reports.preview({"anal_metr_01V", {{"comparison", rows.records()}}});
}

void previewOutOfAreaDifferences(Session& session) {
    const Table rows = compareOutOfArea(session);
    // There is no tolerance, so a difference of 0.01 already keeps the row.
    const Records differing = rows.where([](const Record& row) { return !row.number("difference").isZero(); });
    session.reports.preview({"anal_metr_01", {{"comparison", differing}}});
}

void previewOutOfAreaVolumes(Session& session) {
    // Rows with a department type are parts of a class; only those where it is blank go into this
    // report.
    const auto isClassTotal = [](const Record& row) { return row.trimmed("otd_type").isEmpty(); };
    session.reports.preview(
        {"anal_metr_02", {{"st_nr_s", filtered(volumeOrder(session.db.st_nr_s).records(), isClassTotal)}}});
}

void previewPlannedFigures(Session& session) {
    session.reports.preview({"anal_itog_inf", {{"st_nr_s_foms", volumeOrder(session.db.st_nr_s_foms).records()}}});
}

}  // namespace ezu::panels
