/*
 * Turns figures and conditions into functions that are built first and evaluated later against the
 * Facts of a form. A Source makes one term per field, a Sum adds its terms, and the comparisons
 * wrap two sums in a Condition. The stored lambdas copy what they need, so a rule may outlive the
 * expressions it was built from.
 */
#include "checks/figures.h"

#include <algorithm>

#include "db/payments.h"

namespace ezu::checks {

Decimal Sum::operator()(const Facts& facts) const {
    Decimal total;
    for (const Term& term : terms) total += term(facts);
    return total;
}

Sum operator+(Sum left, const Sum& right) {
    left.terms.insert(left.terms.end(), right.terms.begin(), right.terms.end());
    return left;
}

Sum Source::operator()(const FieldList& fields) const {
    Sum sum;
    for (const FieldName& field : fields) {
        // One term per field keeps the parts apart for differsInAnyTerm, which needs more than the
        // total.
        sum.terms.emplace_back([row = row, field](const Facts& facts) { return (facts.*row).number(field); });
    }
    return sum;
}

Sum beds(FieldName field) {
    return {{[field](const Facts& facts) { return bedCount(facts.beds, field); }}};
}

Condition operator&&(Condition left, Condition right) {
    return {[=](const Facts& facts) { return left.holds(facts) && right.holds(facts); }};
}

Condition operator||(Condition left, Condition right) {
    return {[=](const Facts& facts) { return left.holds(facts) || right.holds(facts); }};
}

Condition operator!(Condition condition) {
    return {[=](const Facts& facts) { return !condition.holds(facts); }};
}

Condition allFilled(const FieldList& lines) {
    return {[=](const Facts& facts) {
        // Tests for zero, not for sign, so a negative figure is filled. An empty list satisfies
        // allFilled and allEmpty alike.
        return std::ranges::none_of(lines, [&](FieldName line) { return facts.form.number(line).isZero(); });
    }};
}

Condition allEmpty(const FieldList& lines) {
    return {[=](const Facts& facts) {
        return std::ranges::all_of(lines, [&](FieldName line) { return facts.form.number(line).isZero(); });
    }};
}

Condition anyFilled(const FieldList& lines) {
    return !allEmpty(lines);
}

Condition anyEmpty(const FieldList& lines) {
    return !allFilled(lines);
}

Condition differs(const Sum& found, const Sum& wanted) {
    return {[=](const Facts& facts) { return found(facts) != wanted(facts); }};
}

Condition differsInRoubles(const Sum& found, const Sum& wanted) {
    return {[=](const Facts& facts) { return found(facts).rounded() != wanted(facts).rounded(); }};
}

Condition differsEvenFromRounded(const Sum& found, const Sum& wanted) {
    return {[=](const Facts& facts) {
        const Decimal value = found(facts), exact = wanted(facts);
        return value != exact && value != exact.rounded();
    }};
}

Condition differsInAnyTerm(const Sum& found, const Sum& wanted) {
    return {[=](const Facts& facts) {
        const auto agree = [&](const Term& left, const Term& right) { return left(facts) == right(facts); };
        // Terms are compared in pairs: 3 + 5 against 5 + 3 differs though both total 8. Sums with
        // unequal numbers of terms differ as well.
        return !std::ranges::equal(found.terms, wanted.terms, agree);
    }};
}

Condition exceeds(const Sum& found, const Sum& limit) {
    return {[=](const Facts& facts) { return found(facts) > limit(facts); }};
}

Condition ratioOutside(const Sum& dividend, const Sum& divisor, Decimal lowest, Decimal highest) {
    return {[=](const Facts& facts) {
        const Decimal base = divisor(facts);
        if (base.isZero()) return false;
        // The bounds are multiplied, so nothing is divided: with bounds 11 and 17 and a divisor of
        // 20 the limits are 220 and 340, and 341 is outside. For a negative divisor the dividend's
        // sign is turned, which keeps the sign of the ratio: 10 by -2 is tested as -10 against the
        // bounds times 2.
        const Decimal part = base < 0 ? -dividend(facts) : dividend(facts);
        return part < lowest * base.abs() || part > highest * base.abs();
    }};
}

}  // namespace ezu::checks
