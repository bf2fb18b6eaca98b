/*
 * Turns rules into findings and findings into rows of the error list. A `Rules` object is a flat
 * sequence of steps, and each step appends to one shared vector, so findings keep the order of the
 * rules. Choices and changed suffixes are wrapped as single steps. Messages get their figures
 * during the test, but the organisation's code is added only in `writeFindings`, where the subject
 * is known.
 */
#include "checks/rule.h"

#include <algorithm>

namespace ezu::checks {
namespace {

Finding findingOf(const Rule& rule, const Facts& facts) {
    const auto text = [&](const QString& pattern) { return worded(pattern, rule.operands, facts); };
    return {{rule.row.tag, text(rule.row.message), text(rule.row.shown), text(rule.row.wanted)},
            rule.effect,
            rule.suffix,
            rule.operands.found(facts)};
}

QString suffixText(CodeSuffix suffix, const QString& code) {
    if (code.isEmpty() || suffix == CodeSuffix::None) return {};
    // The parentheses are needed: without them the code would be joined to the short ending only.
    return (suffix == CodeSuffix::Full ? " КОД ЛПУ = " : " ЛПУ = ") + code;
}

}  // namespace

// Works on a copy and leaves `fires` as it was, so a quoted figure changes the wording but not the
// outcome.
Rule Rule::quoting(const Sum& quoted) const {
    Rule rule = *this;
    rule.operands.quoted = quoted;
    return rule;
}

Rule Rule::with(CodeSuffix otherSuffix) const {
    Rule rule = *this;
    rule.suffix = otherSuffix;
    return rule;
}

Rules::Rules(Rule rule) {
    steps_.emplace_back([rule = std::move(rule)](const Facts& facts, Findings& findings) {
        if (rule.fires.holds(facts)) findings.push_back(findingOf(rule, facts));
    });
}

Rules::Rules(std::initializer_list<Rules> lists) {
    for (const Rules& list : lists) *this += list;
}

Rules& Rules::operator+=(const Rules& more) {
    steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
    return *this;
}

Findings Rules::test(const Facts& facts) const {
    Findings findings;
    test(facts, findings);
    return findings;
}

Rules Rules::with(CodeSuffix suffix) const {
    Rules changed;
    // The step owns a copy of the list, so the result does not depend on the original's lifetime.
    // The suffix is set after the test and replaces even one that a rule chose for itself.
    changed.steps_.emplace_back([rules = *this, suffix](const Facts& facts, Findings& findings) {
        for (Finding& finding : rules.test(facts)) {
            finding.suffix = suffix;
            findings.push_back(std::move(finding));
        }
    });
    return changed;
}

void Rules::test(const Facts& facts, Findings& findings) const {
    for (const auto& step : steps_) step(facts, findings);
}

Case caseOf(const Rule& rule) {
    // The condition is tested twice on the same facts, once to choose the case and once by the
    // rule's own step.
    return {rule.fires, rule};
}

Rules firstOf(std::vector<Case> cases) {
    Rules choice;
    choice.steps_.emplace_back([cases = std::move(cases)](const Facts& facts, Findings& findings) {
        const auto chosen = std::ranges::find_if(cases, [&](const Case& one) { return one.condition.holds(facts); });
        // The condition alone decides: a chosen case that finds nothing still keeps later cases
        // from being tried.
        if (chosen != cases.end()) chosen->rules.test(facts, findings);
    });
    return choice;
}

Rules onlyIf(const Condition& condition, const Rules& rules) {
    return firstOf({{condition, rules}});
}

int errorCount(const Findings& findings) {
    return static_cast<int>(std::ranges::count(findings, Effect::Error, &Finding::effect));
}

void writeFindings(Session& session, const Findings& findings, const Subject& subject) {
    for (const Finding& finding : findings) {
        ErrorRow row = finding.row;
        row.message += suffixText(finding.suffix, subject.code);
        if (row.tag.isEmpty()) {
            appendError(session, row, subject.untaggedName, subject.untaggedPeriod);
        } else {
            appendError(session, row, subject.form.text("lpu_name"), Period::of(subject.form));
        }
    }
}

}  // namespace ezu::checks
