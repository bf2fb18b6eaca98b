#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "checks/error_list.h"
#include "checks/wording.h"

namespace ezu::checks {

enum class Effect {
    /// Written, counted, and fails the form.
    Error,
    /// Only written.
    Information,
};

/// How a message names its organisation in a run over many of them: " КОД ЛПУ = 57", " ЛПУ = 57", or not at all.
enum class CodeSuffix { Full, Short, None };

struct Rule {
    Condition fires;
    /// The row to write, with the placeholders of `worded` in its message and values.
    ErrorRow row;
    Operands operands;
    Effect effect = Effect::Error;
    CodeSuffix suffix = CodeSuffix::Full;

    /// Gives `{Q}` its figure.
    Rule quoting(const Sum& quoted) const;
    Rule with(CodeSuffix otherSuffix) const;
};

struct Finding {
    ErrorRow row;
    Effect effect;
    CodeSuffix suffix;
    /// The value that the rule found in the form.
    Decimal found;
};

using Findings = std::vector<Finding>;

struct Case;

/// Rules in the order in which they are tested. A list may hold other lists.
class Rules {
public:
    Rules() = default;
    Rules(Rule rule);
    Rules(std::initializer_list<Rules> lists);

    Rules& operator+=(const Rules& more);
    Findings test(const Facts& facts) const;

    /// The same rules, all with this ending of their messages.
    Rules with(CodeSuffix suffix) const;

    /// The rules of the first case that holds, and no others.
    friend Rules firstOf(std::vector<Case> cases);

private:
    void test(const Facts& facts, Findings& findings) const;

    std::vector<std::function<void(const Facts&, Findings&)>> steps_;
};

struct Case {
    Condition condition;
    Rules rules;
};

/// The case that holds when the rule fires, and writes its row.
Case caseOf(const Rule& rule);
Rules firstOf(std::vector<Case> cases);
Rules onlyIf(const Condition& condition, const Rules& rules);

int errorCount(const Findings& findings);

/// Whose findings are being written. A row with a tag carries the name and period of the form itself.
struct Subject {
    Record form;
    /// What a row without a tag carries in their place.
    QString untaggedName;
    Period untaggedPeriod;
    /// The code that ends the messages; empty when the list is about one form only.
    QString code;
};

/// Appends the findings to the error list.
void writeFindings(Session& session, const Findings& findings, const Subject& subject);

}  // namespace ezu::checks
