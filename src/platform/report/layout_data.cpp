/*
 * Answers the tags that a layout names: lookUp tells by a tag's spelling whether it asks for a
 * condition, for rows to pass over or for a figure to print. Plain names are sought in scopes_
 * from the innermost pass outwards and then among the parameters, dotted ones in a table. Searches
 * and sums report their cost through spend_, which may throw to stop a layout that takes too much
 * work.
 */
#include "platform/report/layout_data.h"

#include <QRegularExpression>

#include "platform/report/printed_text.h"
#include "platform/text/text.h"

namespace ezu {
namespace {

// Rows are numbered from 1 and get no group of their own, which lets rowsNamed reach the run
// around them.
std::vector<Scope> eachRow(const Records& rows) {
    std::vector<Scope> scopes;
    for (const Record& row : rows) scopes.push_back({row, static_cast<int>(scopes.size()) + 1});
    return scopes;
}

std::vector<Scope> eachRun(const Records& rows, FieldName key) {
    std::vector<Scope> runs;
    for (const Record& row : rows) {
        // A run ends where the key differs from the row before, so the keys A, A, B, A give three
        // runs. One run for each value needs rows already ordered by the key.
        if (runs.empty() || runs.back().record.value(key) != row.value(key)) {
            runs.push_back({row, static_cast<int>(runs.size()) + 1});
        }
        runs.back().group.push_back(row);
    }
    return runs;
}

bool isFilled(const Value& value) {
    // A number of zero counts as empty, so a condition or the "blank" format leaves it out.
    if (const auto* number = std::get_if<Decimal>(&value)) return !number->isZero();
    if (const auto* truth = std::get_if<bool>(&value)) return *truth;
    return !printedText(value).isEmpty();
}

/// The position of the next plus or minus from `from` on, or the end.
qsizetype nextSign(const QString& expression, qsizetype from) {
    while (from < expression.size() && expression[from] != '+' && expression[from] != '-') ++from;
    return from;
}

/// A field that a layout names by a table's name, spelled as the layout spells it in the box.
FieldName fieldNamed(const Record& row, const QString& name) {
    const FieldName field(name);
    if (!row.schema().find(field)) throw unknownName(name);
    return field;
}

}  // namespace

Failure unknownName(const QString& name) {
    return Failure("нет поля, таблицы, параметра или части макета " + quoted(name) + ".");
}

LayoutData::LayoutData(const Report& report, const ReportSources& sources, Spend spend)
    : report_(report), sources_(sources), parameters_(report.parameters), spend_(std::move(spend)) {
    // merge keeps entries already there, so the report's own parameters win over those of the
    // sources.
    if (sources.parameters) parameters_.merge(sources.parameters());
}

std::optional<LayoutData::Answer> LayoutData::lookUp(const QString& tag) const {
    if (tag.endsWith('?')) return holds(tag.chopped(1));
    if (tag.contains('=')) {
        const QString text = printedText(evaluate(tag.section('=', 0, 0)).value).simplified();
        return tag.section('=', 1).simplified().split(',').contains(text);
    }
    // "sales.total" is a pass over the table; "sales.total.plan" does not end so and is read below
    // as a figure.
    if (tag.contains(".by.") || tag.endsWith(".total")) return passesOver(tag.section('.', 0, 0), tag.section('.', 1));
    static const QRegularExpression plainName("^\\w+$");
    // A field or parameter hides a table of the same name. If there is no such table either, the
    // empty answer lets Context try a partial.
    if (plainName.match(tag).hasMatch() && !findFigure(tag)) {
        const auto rows = findRows(tag);
        return rows ? std::optional<Answer>(eachRow(*rows)) : std::nullopt;
    }
    QStringList formats = tag.split(':');
    const QString expression = formats.takeFirst();
    return formatted(expression, formats);
}

std::vector<Scope> LayoutData::passesOver(const QString& table, const QString& how) const {
    const auto rows = findRows(table);
    if (!rows) throw unknownName(table);
    if (rows->empty()) return {};
    // One pass over the whole table: isTotal makes findFigure sum its number fields, while other
    // fields come from the first row.
    if (how == "total") return {{.record = rows->front(), .number = 1, .group = *rows, .isTotal = true}};
    return eachRun(*rows, fieldNamed(rows->front(), how.section('.', 1)));
}

bool LayoutData::holds(const QString& name) const {
    const auto rows = findRows(name);
    return rows && !findFigure(name) ? !rows->empty() : isFilled(evaluate(name).value);
}

QString LayoutData::formatted(const QString& expression, const QStringList& formats) const {
    auto [value, decimals] = evaluate(expression);
    if (formats.contains("class")) return std::holds_alternative<Decimal>(value) ? "number" : "text";
    for (const QString& format : formats) {
        if (format == "blank") {
            // Judged before rounding: 0.3 with the formats "0:blank" is still printed.
            if (!isFilled(value)) return {};
        } else if (format == "auto") {
            decimals.reset();
        } else if (format.size() == 1 && format[0].isDigit()) {
            decimals = format.toInt();
        } else {
            throw Failure("неизвестный формат " + quoted(format) + ".");
        }
    }
    return printedText(value, decimals);
}

LayoutData::Figure LayoutData::evaluate(const QString& expression) const {
    const auto termBefore = [&](qsizetype start, qsizetype sign) {
        const QString name = expression.sliced(start, sign - start).trimmed();
        if (auto figure = findFigure(name)) return *figure;
        throw unknownName(name);
    };
    // From left to right in one pass, so that a long sum costs no more than its length.
    qsizetype sign = nextSign(expression, 0);
    // A lone term is returned as it is, text included; only terms joined by a sign must be
    // numbers. With 10, 4 and 1, "plan-fact+extra" goes 10, 6, 7.
    Figure sum = termBefore(0, sign);
    while (sign < expression.size()) {
        const qsizetype next = nextSign(expression, sign + 1);
        const Figure term = termBefore(sign + 1, next);
        const auto* first = std::get_if<Decimal>(&sum.value);
        const auto* second = std::get_if<Decimal>(&term.value);
        if (!first || !second) throw Failure("в " + quoted(expression) + " не все слагаемые числа.");
        // An empty optional is less than any number, so decimals of 2 and none give 2.
        sum = {expression[sign] == '+' ? *first + *second : *first - *second, std::max(sum.decimals, term.decimals)};
        sign = next;
    }
    return sum;
}

std::optional<LayoutData::Figure> LayoutData::findFigure(const QString& name) const {
    if (name.contains('.')) {
        const auto rows = findRows(name.section('.', 0, 0));
        return rows ? findInRows(*rows, name.section('.', 1)) : std::nullopt;
    }
    const FieldName field(name);
    qint64 searched = 0;
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        ++searched;
        // A section that is not over rows enters an empty scope; passing it by lets names inside a
        // condition reach the row around it.
        if (!scope->record) continue;
        if (const Field* column = scope->record.schema().find(field)) {
            const bool isSummed = scope->isTotal && column->type == FieldType::Number;
            // Reported before the sum is made, so that the limit can stop it beforehand.
            spend_(isSummed ? qint64(scope->group.size()) : 0, searched);
            return Figure{isSummed ? sumOf(scope->group, field) : scope->record.value(field), column->decimals};
        }
        // A field called row comes first.
        if (name == "row") {
            spend_(0, searched);
            return Figure{Decimal(scope->number), 0};
        }
    }
    spend_(0, searched);
    const auto parameter = parameters_.find(name);
    return parameter == parameters_.end() ? std::nullopt : std::optional(Figure{parameter->second});
}

std::optional<LayoutData::Figure> LayoutData::findInRows(const Records& rows, const QString& name) const {
    if (name == "count") return Figure{Decimal(rows.size()), 0};
    const bool isTotal = name.startsWith("total.");
    // Without a row there is no schema to check the name against: a total is zero and a field is
    // empty text.
    if (rows.empty()) return isTotal ? Figure{Decimal()} : Figure{QString()};

    const FieldName field = fieldNamed(rows.front(), name.section('.', -1));
    const int decimals = rows.front().schema().find(field)->decimals;
    return Figure{isTotal ? sumOf(rows, field) : rows.front().value(field), decimals};
}

std::optional<Records> LayoutData::findRows(const QString& name) const {
    auto rows = rowsNamed(name);
    // Charged at each use, even when the table was already kept in tables_.
    if (rows) spend_(qint64(rows->size()), 0);
    return rows;
}

std::optional<Records> LayoutData::rowsNamed(const QString& name) const {
    if (name == "group") {
        qint64 searched = 0;
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            ++searched;
            if (!scope->group.empty()) {
                spend_(0, searched);
                return scope->group;
            }
        }
        spend_(0, searched);
    }
    // The report's own tables win over those of the sources. "group" outside any run falls through
    // to here.
    if (const auto given = report_.tables.find(name); given != report_.tables.end()) return given->second;
    // A name is sought in the whole catalogue, which a tag in a row of a long table would do for every row.
    auto known = tables_.find(name);
    // A name that is not found is kept too, as null, and is not sought again.
    if (known == tables_.end()) known = tables_.emplace(name, sources_.table ? sources_.table(name) : nullptr).first;
    return known->second ? std::optional(known->second->records()) : std::nullopt;
}

}  // namespace ezu
