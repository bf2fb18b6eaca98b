/*
 * Turns a record into the tables and parameters that the print layouts read. The constructor
 * totals a private copy of the record, lists the lines of each sheet from it and fills the
 * parameters, all once. `report` then hands out that same content under the name of a layout, so
 * one object serves a whole chain of layouts.
 */
#include "f14form/printed_form.h"

#include "db/period.h"
#include "f14form/expectations.h"

namespace ezu::f14form {
namespace {

/// The buffer's totals are only as fresh as the user's last visit to their sheet.
Record totalledCopy(const Sheets& sheets, const Record& record) {
    // `computeTotals` writes into the record it is given, so it works on a copy and printing
    // leaves the buffer as it was.
    const Record copy = Table(record.schema()).append(record);
    for (const Sheet& sheet : sheets) {
        if (sheet.computeTotals) sheet.computeTotals(copy);
    }
    return copy;
}

Records printedLines(const Sheet& sheet, const Record& record) {
    Table table(Schema()
                    .texts({"part", "caption"}, 254)
                    .texts({"code", "unit"}, 12)
                    .number("figure", 15, 2)
                    .logical("has_figure"));
    // Lines ahead of the first heading go under the sheet's own heading; each heading line then
    // changes the part for the rows after it.
    QString part = sheet.heading;
    for (const Line& line : sheet.lines) {
        if (line.kind == Line::Kind::Heading) part = line.caption;
        if (line.kind != Line::Kind::Figure && line.kind != Line::Kind::Total) continue;
        const Record row = table.append();
        row.set("part", part.simplified());
        row.set("code", line.code);
        row.set("caption", line.caption.simplified());
        row.set("unit", line.unit);
        // Tells a line that has no field from one whose figure is zero.
        row.set("has_figure", !line.field.isEmpty());
        if (!line.field.isEmpty()) row.set("figure", record.number(line.field));
    }
    return table.records();
}

QString periodText(const Period& period) {
    return QString("за %1 %2 года (с нарастающим итогом)").arg(monthName(period).toLower(), period.year);
}

}  // namespace

PrintedForm::PrintedForm(const Sheets& sheets, const Record& record) {
    const Record printed = record ? totalledCopy(sheets, record) : Record();
    contents_.tables["form"] = printed ? Records{printed} : Records{};
    for (const Sheet& sheet : sheets) {
        // With no record the section still gets its table, only empty; a sheet without lines gets
        // none.
        if (!sheet.lines.empty()) contents_.tables[sheet.section] = printed ? printedLines(sheet, printed) : Records{};
    }
    // Taken from the totalled copy, so they agree with the printed lines.
    contents_.parameters["organisations"] = organisationCount(printed);
    contents_.parameters["for_children"] = childrensOrganisationCount(printed);
    if (printed) contents_.parameters["period_heading"] = periodText(Period::of(printed));
    // A record that its own organisation has just begun has no name yet, and is printed under the signed-in one.
    if (const QString name = printed.trimmed("lpu_name"); !name.isEmpty()) contents_.parameters["organisation"] = name;
}

Report PrintedForm::report(const QString& layout) const {
    // A copy, so that a caller can set the job or page numbering of one report without touching
    // the next.
    Report report = contents_;
    report.layout = layout;
    return report;
}

}  // namespace ezu::f14form
