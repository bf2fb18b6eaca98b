#pragma once

#include <functional>
#include <vector>

#include "checks/facts.h"

/// The figures and conditions that rules are written in: `record("amb_14", "amb_16")`, `expected(like_2_66)`.
namespace ezu::checks {

using Term = std::function<Decimal(const Facts&)>;

struct Sum {
    std::vector<Term> terms;

    Decimal operator()(const Facts& facts) const;
};

Sum operator+(Sum left, const Sum& right);

/// One row of the Facts. Called with field names, it gives their sum.
struct Source {
    Record Facts::*row;

    Sum operator()(const FieldList& fields) const;
    template <typename... Names>
    Sum operator()(const Names&... fields) const {
        return (*this)(FieldList{FieldName(fields)...});
    }
};

inline constexpr Source record{&Facts::form};
inline constexpr Source basicProgramme{&Facts::basicProgramme};
inline constexpr Source outOfArea{&Facts::outOfArea};
inline constexpr Source outOfAreaNorm{&Facts::outOfAreaNorms};
inline constexpr Source hospitalPlan{&Facts::hospitalPlan};
inline constexpr Source polyclinicPlan{&Facts::polyclinicPlan};
inline constexpr Source dentistryPlan{&Facts::dentistryPlan};
inline constexpr Source dayHospitalPlan{&Facts::dayHospitalPlan};
inline constexpr Source insurers{&Facts::insurers};
inline constexpr Source accounts{&Facts::accounts};

Sum beds(FieldName field);

template <typename... Names>
Sum expected(Names... names) {
    return {{[names](const Facts& facts) { return facts.like[names]; }...}};
}

struct Condition {
    std::function<bool(const Facts&)> holds;
};

Condition operator&&(Condition left, Condition right);
Condition operator||(Condition left, Condition right);
Condition operator!(Condition condition);

// A line of the form is filled when it is not zero.
Condition allFilled(const FieldList& lines);
Condition anyFilled(const FieldList& lines);
Condition allEmpty(const FieldList& lines);
Condition anyEmpty(const FieldList& lines);

Condition differs(const Sum& found, const Sum& wanted);
/// Both sides are rounded first: 10.49 differs from 10.51, but 10.50 does not from 11.49.
Condition differsInRoubles(const Sum& found, const Sum& wanted);
/// Only the expected side may be rounded: 100 passes for 100.40, but 100.40 does not for 100.
Condition differsEvenFromRounded(const Sum& found, const Sum& wanted);
/// Any term differs from its counterpart, whatever the totals.
Condition differsInAnyTerm(const Sum& found, const Sum& wanted);
Condition exceeds(const Sum& found, const Sum& limit);
/// The bounds themselves are inside. Without a divisor there is no ratio, and the condition does not hold.
Condition ratioOutside(const Sum& dividend, const Sum& divisor, Decimal lowest, Decimal highest);

}  // namespace ezu::checks
