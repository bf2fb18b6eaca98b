#include "f14form/printed_form.h"

namespace ezu::f14form {
namespace {

Records printedLines(const Sheet& sheet, const Record& record) {
    Table table(Schema().text("code", 10).text("caption", 254).text("unit", 12).text("figure", 20));
    for (const Line& line : sheet.lines) {
        if (line.kind != Line::Kind::Figure && line.kind != Line::Kind::Total) continue;
        const Record row = table.append();
        row.set("code", line.code);
        row.set("caption", line.caption.simplified());
        row.set("unit", line.unit);
        if (!line.field.isEmpty()) row.set("figure", record.number(line.field).text(2));
    }
    return table.records();
}

}  // namespace

PrintedForm::PrintedForm(const Sheets& sheets, const Record& record) {
    contents_.tables["form"] = record ? Records{record} : Records{};
    for (const Sheet& sheet : sheets) {
        if (!sheet.lines.empty()) contents_.tables[sheet.section] = record ? printedLines(sheet, record) : Records{};
    }
}

Report PrintedForm::report(const QString& layout) const {
    Report report = contents_;
    report.layout = layout;
    return report;
}

}  // namespace ezu::f14form
