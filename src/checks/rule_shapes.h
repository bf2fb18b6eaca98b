#pragma once

#include "checks/rule.h"

/// The shapes that make a rule one line of a table. The tag decides whether a rule only informs.
namespace ezu::checks {

using Test = Condition (*)(const Sum& found, const Sum& wanted);

/// The texts of a comparison's row.
struct Texts {
    QString message;
    QString shown = "{V}";
    QString wanted = "{E}";
};

Rule compare(const QString& tag, const Sum& found, Test test, const Sum& wanted, const Texts& texts);

/// A fixed message and no values.
Rule flag(const QString& tag, const Condition& fires, const QString& message);

/// An exact comparison whose message is `head` and the expected value.
Rule lineEquals(const QString& tag, const QString& head, const Sum& found, const Sum& wanted);

/// As `lineEquals`, with the values in the row trimmed.
Rule lineEqualsTrimmed(const QString& tag, const QString& head, const Sum& found, const Sum& wanted);

/// An exact comparison without a tag: "Стр.09(норма) = … не <> стр.09(ЛПУ) = … разн.=…" for "09" and "норма".
Rule normEquals(const QString& line, const QString& word, const Sum& found, const Sum& wanted);

Rule notAbove(const QString& tag, const QString& message, const Sum& part, const Sum& whole);

/// A stay lasts 11 to 17 days on average.
Rule usualStay(const QString& tag, const QString& message, const Sum& days, const Sum& patients);

/// A visit to the dentist takes 1.3 to 4 units of work on average.
Rule usualDentalWork(const QString& tag, const QString& message, const Sum& units, const Sum& visits);

/// The columns "ВСЕГО" and "Баз.ОМС" hold the same figures in these lines.
Rule columnsAgree(const QString& message, const FieldList& lines);

}  // namespace ezu::checks
