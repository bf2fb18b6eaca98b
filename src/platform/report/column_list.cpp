/*
 * Reads a short description of a table and writes the Mustache template that prints it. parse
 * fills a ColumnList, headings makes the head from the columns' stacked headings, and body makes
 * the repeated rows with their totals. No data is read here: the tags written, such as
 * "sales.total.plan", "sales.by.region" and "sales?", follow the spellings that LayoutData::lookUp
 * tells apart, so the two must change together. A malformed description ends in a Failure.
 */
#include "platform/report/column_list.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/text/failure.h"
#include "platform/text/text.h"

namespace ezu {
namespace {

struct ListedColumn {
    /// From the top row of headings down.
    QStringList headings;
    /// A tag without its braces, or a piece of template.
    QString content;
    bool hasTotal = false;
    /// "30%"; empty leaves the width to the content.
    QString width;
};

struct ColumnList {
    QString rows;
    // One word; empty means that the rows are not grouped.
    QString groupKey;
    QString groupHeading;
    QString boldCondition;
    std::vector<ListedColumn> columns;
};

// "Plan / Year | plan:0 | total | 30%" gives the headings Plan and Year, the content plan:0, a
// total and a width. A slash parts headings only with blanks on both sides, so "km/h" stays whole.
// Options may stand in any order.
ListedColumn parseColumn(const QString& line) {
    const QStringList parts = line.split(QRegularExpression("\\s*\\|\\s*"));
    if (parts.size() < 2) throw Failure("в строке " + quoted(line) + " нужны заголовок и поле, разделенные знаком |.");
    ListedColumn column{parts[0].split(QRegularExpression("\\s+/\\s+")), parts[1]};
    for (const QString& option : parts.mid(2)) {
        if (option == "total") {
            column.hasTotal = true;
        } else if (option.endsWith('%')) {
            column.width = option;
        } else if (!option.isEmpty()) {
            throw Failure("непонятно " + quoted(option) + " в строке " + quoted(line) + ".");
        }
    }
    return column;
}

ColumnList parse(const QString& text) {
    ColumnList list;
    for (const QString& written : text.split('\n')) {
        // Runs of blanks become one, so that section(' ') counts words: "@group region All of it"
        // gives the key region and the heading "All of it".
        const QString line = written.simplified();
        const QString keyword = line.section(' ', 0, 0);
        if (keyword == "@rows") {
            list.rows = line.section(' ', 1);
        } else if (keyword == "@group") {
            list.groupKey = line.section(' ', 1, 1);
            list.groupHeading = line.section(' ', 2);
        } else if (keyword == "@bold") {
            list.boldCondition = line.section(' ', 1);
        } else if (!line.isEmpty()) {
            list.columns.push_back(parseColumn(line));
        }
    }
    if (list.rows.isEmpty() || list.columns.empty()) throw Failure("в списке нужны строка @rows и графы.");
    return list;
}

QString section(const QString& name, const QString& body) {
    return "{{#" + name + "}}" + body + "{{/" + name + "}}";
}

/// For each column, on how many of its upper headings it agrees with the one before it.
std::vector<qsizetype> agreementWithPrevious(const std::vector<ListedColumn>& columns) {
    // The first column has nothing before it and stays at 0. "A / B / D" after "A / B / C" gets 2.
    std::vector<qsizetype> agreed(columns.size(), 0);
    for (size_t i = 1; i < columns.size(); ++i) {
        const QStringList &before = columns[i - 1].headings, &headings = columns[i].headings;
        while (agreed[i] < std::min(before.size(), headings.size()) && before[agreed[i]] == headings[agreed[i]]) {
            ++agreed[i];
        }
    }
    return agreed;
}

/// Neighbours share an upper heading when they agree on it and on all above it.
QString headingRow(const std::vector<ListedColumn>& columns, const std::vector<qsizetype>& agreed, qsizetype level,
                   qsizetype levels) {
    // With "Plan / Year", "Plan / Month" and "Note", level 0 gives Plan across two columns and
    // Note down two rows; level 1 gives Year and Month, and nothing for Note, whose cell already
    // reaches there.
    QString html;
    for (size_t column = 0; column < columns.size();) {
        const QStringList& headings = columns[column].headings;
        const bool isUpper = level + 1 < headings.size();
        size_t next = column + 1;
        // Agreement counts lowest headings too, so the size is checked as well: a plain "Plan"
        // beside "Plan / Year" keeps a cell of its own.
        while (isUpper && next < columns.size() && columns[next].headings.size() > level + 1 &&
               agreed[next] >= level + 1) {
            ++next;
        }
        if (isUpper) {
            html += QString("<th colspan=\"%1\">%2</th>").arg(next - column).arg(headings[level]);
        } else if (level < headings.size()) {
            // The lowest heading covers exactly one column, so the width belongs on it.
            const QString& width = columns[column].width;
            html += QString("<th rowspan=\"%1\"").arg(levels - level) +
                    (width.isEmpty() ? "" : " width=\"" + width + "\"") + ">" + headings[level] + "</th>";
        }
        column = next;
    }
    return "<tr>" + html + "</tr>\n";
}

QString headings(const std::vector<ListedColumn>& columns) {
    qsizetype levels = 1;
    for (const ListedColumn& column : columns) levels = std::max(levels, column.headings.size());
    const std::vector<qsizetype> agreed = agreementWithPrevious(columns);
    QString html;
    for (qsizetype level = 0; level < levels; ++level) html += headingRow(columns, agreed, level, levels);
    return "<thead>" + html + "</thead>\n";
}

QString cell(const QString& content) {
    // Content with braces is already a template and goes in as written. A bare plan:0 is used
    // twice, as plan:0:class for the cell's class and as itself for the text.
    if (content.isEmpty() || content.contains("{{")) return "<td>" + content + "</td>";
    return "<td class=\"{{" + content + ":class}}\">{{" + content + "}}</td>";
}

QString dataRows(const ColumnList& list, const QString& rows) {
    QString html = "<tr" + (list.boldCondition.isEmpty() ? "" : section(list.boldCondition, " class=\"total\"")) + ">";
    for (const ListedColumn& column : list.columns) html += cell(column.content);
    return section(rows, html + "</tr>\n");
}

/// "plan-fact:0" over `rows` is "rows.total.plan-rows.total.fact:0".
QString totalOf(const QString& content, const QString& rows) {
    return QString(content).replace(QRegularExpression("(^|[+-])\\s*"), "\\1" + rows + ".total.");
}

QString totalRow(const std::vector<ListedColumn>& columns, const QString& rows, const QString& caption) {
    // With the columns Name, Unit, Plan (summed) and Note, the caption covers two columns, Plan
    // gets its total and Note an empty cell. If the first column is summed, the caption is left
    // out.
    const auto first = std::ranges::find_if(columns, &ListedColumn::hasTotal);
    if (first == columns.end()) return {};
    QString html;
    if (first != columns.begin())
        html = QString("<td colspan=\"%1\">%2</td>").arg(first - columns.begin()).arg(caption);
    for (auto column = first; column != columns.end(); ++column) {
        html += cell(column->hasTotal ? totalOf(column->content, rows) : QString());
    }
    return "<tr class=\"total\">" + html + "</tr>\n";
}

QString wideRow(const ColumnList& list, const QString& styleClass, const QString& content) {
    return QString("<tr class=\"%1\"><td colspan=\"%2\">").arg(styleClass).arg(list.columns.size()) + content +
           "</td></tr>\n";
}

QString body(const ColumnList& list) {
    if (list.groupKey.isEmpty()) return dataRows(list, list.rows) + totalRow(list.columns, list.rows, "Итого");
    const QString heading = list.groupHeading.isEmpty() ? "" : wideRow(list, "group", list.groupHeading);
    // Within a pass over the runs, "group" stands for the rows of the run at hand, so the same
    // helpers print them and their total. The last total stands outside that section and covers
    // the whole table.
    const QString group = heading + dataRows(list, "group") + totalRow(list.columns, "group", "Итого");
    return section(list.rows + ".by." + list.groupKey, group) + totalRow(list.columns, list.rows, "Всего");
}

}  // namespace

QString tableTemplate(const QString& columnList) {
    const ColumnList list = parse(columnList);
    // The headings stand outside this condition and are printed even without rows; the totals
    // stand within it.
    const QString hasRows = list.rows + "?";
    return "<table class=\"grid\" width=\"100%\">\n" + headings(list.columns) + section(hasRows, body(list)) + "{{^" +
           hasRows + "}}" + wideRow(list, "empty", "Нет данных") + "{{/" + hasRows + "}}</table>\n";
}

}  // namespace ezu
