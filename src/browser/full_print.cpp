#include "browser/full_print.h"

#include <algorithm>
#include <array>

#include "browser/work_copies.h"
#include "db/grid_cells.h"
#include "db/rows.h"
#include "db/work_tables.h"
#include "f14form/printed_form.h"
#include "workbooks/care_sheets.h"
#include "workbooks/section_one.h"

namespace ezu::browser {
namespace {

using namespace workbooks;

constexpr std::array layouts{"forma_f14_foms_00a",     "forma_f14_foms_01na_N", "forma_f14_foms_02na_N",
                             "forma_f14_foms_02na_N1", "forma_f14_oms_03na_N",  "forma_f14_oms_04_N"};

/// In the order of `careSheets`.
constexpr std::array careTables{"hospital", "polyclinic", "dentistry", "dayHospital", "ambulance"};

class PrintedSheet {
public:
    void addColumn(int number, const QString& part, const QString& title) {
        addRow(columns_, {{"number", number}, {"part", part}, {"title", title}});
    }

    /// Line by line, from the left. A cell that gets no figure is one that the form crosses out.
    Record addCell(int line) { return addRow(cells_, {{"code", QString::asprintf("%02d", line)}}); }

    void addTo(Report& report, const QString& name) const {
        report.tables[name] = cells_.records();
        report.tables[name + "_columns"] = columns_.records();
    }

private:
    Table columns_{Schema().number("number", 2).texts({"part", "title"}, 60)};
    Table cells_{Schema()
                     .text("code", 2)
                     .texts({"caption", "unit"}, 100)
                     .number("figure", 15, 2)
                     .logical("has_figure")
                     .logical("is_money")
                     .logical("is_subline")};
};

void setFigure(const Record& cell, const Decimal& figure) {
    cell.set("figure", figure);
    cell.set("has_figure", true);
}

const Table& workTableOf(const Database& db, Store store) {
    if (store == &Database::med14_s) return db.f14_med;
    return store == &Database::med14_s_5 ? db.f14_med_5 : db.f14_med_55;
}

PrintedSheet printedCare(const Database& db, const CareSheet& sheet) {
    PrintedSheet printed;
    for (const CareColumn& column : sheet.columns) printed.addColumn(column.number, column.group, column.heading);
    for (const CareLine& line : sheet.lines) {
        for (const CareColumn& column : sheet.columns) {
            const Record cell = printed.addCell(line.number);
            setFields(cell, {{"caption", line.caption.trimmed()}, {"unit", line.unit}});
            cell.set("is_subline", line.caption.startsWith(' '));
            cell.set("is_money", line.unit == "рубль" || column.group.endsWith("руб."));
            const FieldName field = column.field(line);
            if (!field.isEmpty()) setFigure(cell, workTableOf(db, column.store).first().number(field));
        }
    }
    return printed;
}

/// The two grids do not keep their cells in the form's order, so the workbook's map says where each belongs.
PrintedSheet printedSection(const BothGrids<Record>& grids, const SectionCells& cells, Span lines, Span columns) {
    const int rowsAbove = cells.front().address.row - lines.first;
    PrintedSheet printed;
    for (int column = columns.first; column <= columns.last; ++column) printed.addColumn(column, {}, {});
    for (int line = lines.first; line <= lines.last; ++line) {
        for (int column = columns.first; column <= columns.last; ++column) {
            const Record cell = printed.addCell(line);
            const auto source = std::ranges::find_if(cells, [&](const SectionCell& each) {
                return each.address.row == line + rowsAbove && each.address.column == column;
            });
            if (source != cells.end()) setFigure(cell, grids[source->grid].number(source->field));
        }
    }
    return printed;
}

void addSheets(Report& report, const Database& db, const BothGrids<Record>& grids) {
    printedSection(grids, sectionCells(), {1, 23}, {3, 13}).addTo(report, "section1");
    printedSection(grids, continuationCells(), {28, 38}, {3, 5}).addTo(report, "section1_more");
    for (size_t i = 0; i < careTables.size(); ++i) printedCare(db, careSheets()[i]).addTo(report, careTables[i]);
}

/// Without a form the sheets have no cells: a figure that the organisation has must not be printed as a zero.
void addEmptySheets(Report& report) {
    for (const char* sheet : {"section1", "section1_more"}) PrintedSheet().addTo(report, sheet);
    for (const char* sheet : careTables) PrintedSheet().addTo(report, sheet);
}

void previewLayouts(Session& session, Report report) {
    for (size_t sheet = 0; sheet < layouts.size(); ++sheet) {
        report.layout = layouts[sheet];
        // The six come one after the other: each says which it is.
        report.job = QString("%1 из %2: %3").arg(sheet + 1).arg(layouts.size()).arg(report.layout);
        session.reports.preview(report);
    }
}

Report headingOf(const Record& form) {
    return f14form::PrintedForm({}, form).report({});
}

}  // namespace

void previewWorkTables(Session& session) {
    const Database& db = session.db;
    const Record form = db.f14_med.first();
    Report report = headingOf(form);
    // The work tables are empty until "РАСЧЕТ" fills them.
    if (form) {
        addSheets(report, db, {db.r_0_0.first(), db.r_0_0a.first()});
    } else {
        addEmptySheets(report);
    }
    previewLayouts(session, report);
}

void previewSubmission(Session& session, const Record& directoryRow) {
    Database& db = session.db;
    const SubmissionKey key = chooseRow(session, directoryRow);
    // One copy, whatever the notices on the way.
    session.storage.atomically([&] {
        copyForm14(session, key, db);
        copyForm62Sections(db, {{&Database::s_62_6, &Database::r_62_6}}, withShortCode(key), session.clock.today());
    });

    Report heading = headingOf(db.f14_med.first());
    // Or a form that has no name of its own would pass for the fund's.
    heading.parameters.try_emplace("organisation", directoryRow.trimmed("lpu_name"));
    // The second grid comes from the store, since its work copy would print zeros for line 21.
    addSheets(heading, db, {db.r_0_0.first(), findSubmission(db.s_0_0a, withShortCode(key))});
    previewLayouts(session, heading);
}

}  // namespace ezu::browser
