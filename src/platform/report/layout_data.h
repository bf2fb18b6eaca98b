#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/reports.h"
#include "platform/text/failure.h"

namespace ezu {

/// What one pass through a section of a layout stands on: a row, a group of rows, or (for a condition) nothing.
struct Scope {
    /// The row, or the first row of the group.
    Record record;
    /// Counted from 1 within its section.
    int number = 0;
    Records group;
    /// A numeric field stands for its sum over the group.
    bool isTotal = false;
};

/// Gives the tags of a layout their meaning.
class LayoutData {
public:
    /// A text to print, the answer to a condition, or the passes of a section.
    using Answer = std::variant<QString, bool, std::vector<Scope>>;

    /// Told, as they are read, of the rows that the look-ups read, each table or group once for each look-up that
    /// reads it, and of the sections that they seek a name in: a name that is no field of the rows at hand is sought in
    /// every section around them, which partials within sections can make hundreds. It may throw to stop the work.
    using Spend = std::function<void(qint64 rows, qint64 sections)>;

    LayoutData(const Report& report, const ReportSources& sources, Spend spend);

    void enter(Scope scope) { scopes_.push_back(std::move(scope)); }
    void leave() { scopes_.pop_back(); }

    /// Nothing for a plain name that is no field, parameter or table.
    std::optional<Answer> lookUp(const QString& tag) const;

private:
    /// A value, and for a number the decimals of the field that it came from.
    struct Figure {
        Value value;
        std::optional<int> decimals;
    };

    std::vector<Scope> passesOver(const QString& table, const QString& how) const;
    bool holds(const QString& name) const;
    QString formatted(const QString& expression, const QStringList& formats) const;
    Figure evaluate(const QString& expression) const;
    std::optional<Figure> findFigure(const QString& name) const;
    std::optional<Figure> findInRows(const Records& rows, const QString& name) const;
    /// Counts the rows that it gives as read.
    std::optional<Records> findRows(const QString& name) const;
    std::optional<Records> rowsNamed(const QString& name) const;

    const Report& report_;
    const ReportSources& sources_;
    std::map<QString, Value> parameters_;
    std::vector<Scope> scopes_;
    Spend spend_;
    /// The tables of the sources by the names that tags gave, null for a name that is no table.
    mutable std::map<QString, const Table*> tables_;
};

Failure unknownName(const QString& name);

}  // namespace ezu
