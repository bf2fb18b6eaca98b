/*
 * Turns normatives and discrepancies into printed rows and passes them to report layouts. For most
 * prints `linesOf` first lists the lines of the chosen sections with the fields that hold their
 * volume and cost; these fields are then read from the records, and a row is added only where
 * there is a figure. The out-of-area print and the brief one pass on table rows instead. The
 * normatives are read without the regional row, which would double their sums. Every print ends in
 * `preview`.
 */
#include "discrepancies/prints.h"

#include "app/notices.h"
#include "db/directory.h"
#include "db/rows.h"
#include "db/totals.h"
#include "discrepancies/compared_figures.h"
#include "workbooks/care_sheets.h"

namespace ezu::discrepancies {
namespace {

using enum Section;
using Sections = std::vector<Section>;

const Sections allSections{Hospital, Polyclinic, Dentistry, DayHospital, Ambulance};

constexpr int textWidth = 150;
constexpr int figureWidth = 20;

struct Line {
    QString section;
    QString number;
    QString caption;
    /// Either may be empty. Where a section has no column of costs, they are lines of their own.
    FieldName volume;
    FieldName cost;
};

/// With the captions of the form's workbook, whose sheets stand in the order of `Section`.
std::vector<Line> linesOf(const Sections& sections) {
    std::vector<Line> lines;
    for (const Section section : sections) {
        // The section's value is the index of its sheet: `Hospital` is 0, `Polyclinic` 1. A change
        // in the order of either has to be made in both. `at` throws if there is no such sheet.
        const workbooks::CareSheet& sheet = workbooks::careSheets().at(static_cast<size_t>(section));
        for (const auto& [number, caption, unit, volume, cost] : sheet.lines) {
            // Two digits at least: 7 is printed as "07".
            Line line{sheet.tab, QString::number(number).rightJustified(2, '0'), caption, volume, cost};
            // On a line measured in roubles the sheet's volume field holds money, so it changes
            // places with the cost and is printed among the costs.
            if (unit == "рубль") std::swap(line.volume, line.cost);
            lines.push_back(line);
        }
        // The workbook has no cells for these.
        const QString paid = "Стоимость оплаченной помощи";
        // Has a cost and no volume field, so whoever reads a line must test its fields for being
        // empty.
        if (section == Polyclinic) lines.push_back({sheet.tab, "32а", paid, {}, "amb_171"});
        if (section == Dentistry) lines.push_back({sheet.tab, "45а", paid, {}, "stom_221"});
    }
    return lines;
}

// Shared by both kinds of print. Only the discrepancies fill `measure`; the normatives leave it
// blank.
Table lineTable(const FieldList& figures) {
    const FieldList texts{"lpu_cod", "lpu_name", "section", "line", "caption", "measure"};
    return Table(Schema().texts(texts, textWidth).numbers(figures, figureWidth, 2));
}

// The code and name come from `owner`, the other texts from the line. The caller adds the figures
// to the returned record.
Record addLine(Table& printed, const Line& line, const Record& owner) {
    Record row = addRow(printed, {{"section", line.section}, {"line", line.number}, {"caption", line.caption}});
    row.copyFrom(owner, {"lpu_cod", "lpu_name"});
    return row;
}

/// The sums of `normatives` on each line where they are not zero.
void addNormatives(Table& printed, const std::vector<Line>& lines, const Records& normatives) {
    // A line without the field counts as zero, and the field is not looked up.
    const auto total = [&](FieldName field) { return field.isEmpty() ? Decimal() : sumOf(normatives, field); };
    for (const Line& line : lines) {
        const Decimal volume = total(line.volume), cost = total(line.cost);
        if (volume.isZero() && cost.isZero()) continue;
        // `front` is reached only after a sum other than zero, so `normatives` has a record here.
        // Where it has several, the first lends the row its code and name.
        setFields(addLine(printed, line, normatives.front()), {{"volume", volume}, {"cost", cost}});
    }
}

// Volume and cost get a row each, so a line gives none, one or two. With a collected volume of 90,
// a planned one of 100 and no collected cost, there is one row, "объем", with 90 and 100.
void addDiscrepancies(Table& printed, const Line& line, const Record& collected, const Record& plan) {
    for (const auto& [field, measure] : {std::pair{line.volume, "объем"}, std::pair{line.cost, "руб."}}) {
        // Only figures that differ are written to `collected`, so a zero is taken as no
        // discrepancy.
        if (field.isEmpty() || collected.number(field).isZero()) continue;
        setFields(addLine(printed, line, collected),
                  {{"measure", measure}, {"reported", collected.number(field)}, {"planned", plan.number(field)}});
    }
}

// Takes the report by value, as it adds a parameter before passing it on.
void preview(Session& session, Report report, int timeout = briefNotice) {
    report.parameters["period_heading"] = QString();
    session.reports.preview(report);
    reportFormed(session.ui, timeout);
}

void previewByOrganisation(Session& session, const QString& layout, const Sections& sections) {
    const std::vector<Line> lines = linesOf(sections);
    Table printed = lineTable({"volume", "cost"});
    // A list of one record makes the sums that organisation's own figures, under its own name.
    for (const Record& plan : organisationsRows(session.db.f14_med_2015n)) addNormatives(printed, lines, {plan});
    preview(session, {layout, {{"lines", printed.records()}}});
}

}  // namespace

void previewOutOfAreaFigures(Session& session) {
    const Table& figures = session.db.f14_mtr_00011n;
    // Keeps the code and the numeric columns and adds a column for the name, which is looked up in
    // the directory for each row.
    Table named(
        figures.schema().only(FieldList{"lpu_cod"} + figures.schema().numberNames()).text("lpu_name", textWidth));
    for (const Record& row : organisationsRows(figures)) {
        named.append(row).set("lpu_name", findOrganisation(session.db, row.trimmed("lpu_cod")).text("lpu_name"));
    }
    preview(session, {"inpg_2015", {{"f14_mtr_00011n", named.records()}}}, 0);
}

void previewRegionalNormatives(Session& session) {
    Table printed = lineTable({"volume", "cost"});
    // All organisations go in together, so each line is printed once, with the sum over them.
    addNormatives(printed, linesOf(allSections), organisationsRows(session.db.f14_med_2015n));
    preview(session, {"inpg_2015_osn", {{"lines", printed.records()}}});
}

void previewNormativesInBrief(Session& session) {
    // No lines are made here: the layout gets the rows of the table with all their columns.
    preview(session, {"inpg_2015_osn_lpu", {{"f14_med_2015n", organisationsRows(session.db.f14_med_2015n)}}});
}

void previewNormativesInFull(Session& session) {
    previewByOrganisation(session, "inpg_2015_osn_lpu0", allSections);
}

void previewPolyclinicNormatives(Session& session) {
    previewByOrganisation(session, "inpg_2015_osn_lpu0_w", {Polyclinic});
}

void previewHospitalNormatives(Session& session) {
    previewByOrganisation(session, "inpg_2015_osn_lpu0_ww", {Hospital, Ambulance});
}

void previewDiscrepancies(Session& session) {
    const Database& db = session.db;
    // The same sections that `collectDiscrepancies` compares. If it is made to go further, its new
    // figures appear only once their sections are added here.
    const std::vector<Line> lines = linesOf({Hospital, Polyclinic});
    Table printed = lineTable({"reported", "planned"});
    for (const Record& collected : db.f14_med_2015v.records()) {
        // The planned figures are read now, not kept from the comparison. If the normatives have
        // changed since, the print sets the new ones beside the old reported figures.
        const Record plan = db.f14_med_2015n.by({"lpu_cod"}).find({collected.text("lpu_cod")});
        for (const Line& line : lines) addDiscrepancies(printed, line, collected, plan);
    }
    preview(session, {"inpg_2015_osn_r", {{"lines", printed.records()}}});
}

}  // namespace ezu::discrepancies
