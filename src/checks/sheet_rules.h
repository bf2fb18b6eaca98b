#pragma once

#include "checks/rule.h"

/// The runs of rules that an organisation's own controls and the fund's calculations have in common, letter for
/// letter. Each of them puts these in its own order, behind its own conditions.
namespace ezu::checks {

namespace money {
/// The five lines that hold what was paid for each kind of care.
Sum paidOnAllSheets();
/// The planned money of all four classes for patients from other territories.
Sum plannedOutOfArea();
}  // namespace money

namespace hospital {
Rules childrensBedsAndDays();
Rules normsOfLines6To12();
Rules normsOfLine14();
Rules normsOfLines8And13();
Rules averageBedsAndStay();
Rule bedDaysGivenWithBeds();
Rule paidWithinCost();
/// The cost lines are filled, and one of the lines 10, 05, 03 and 01 is not: a rule for each, in that order.
std::vector<Rule> missingLines();
Rule costWithoutVolumes();
Rule volumesWithoutCost();
}  // namespace hospital

namespace polyclinic {
Rules normsOfLines17To25();
/// The volume of line 29.
Rule childrensAppeals();
/// From the cost of line 29 to line 32a.
Rules normsOfLastLines();
Rule appealsAddUp();
Rules volumeTotals();
Rules childrenAndAppeals();
Rules furtherLineNorms();
Rules costsAndPayment();
/// One of `costsAndPayment`.
Rule paymentAsExpected();
Rule paidWithinCost();
Rule paidWithinCostWithDentistry();
Rules completeness();
/// The cost of the care given.
Sum cost();
}  // namespace polyclinic

namespace dentistry {
/// Lines 33 to 44, one by one.
Rules lineNorms();
Rule outOfAreaVisits();
Rule childrensUrgentCost();
/// `difference` is the wording between the expected value and the difference.
Rules costOfLine45(const QString& difference);
Rules totals();
Rule paymentWithoutVolumes();
Rule volumesWithoutPayment();
/// The cost of the care given.
Sum cost();
}  // namespace dentistry

namespace day_hospital {
Rules placesAndLineNorms();
Rule patientDays();
Rules outOfAreaNorms();
Rules stayAndCost();
Rule paymentWithoutVolumes();
}  // namespace day_hospital

namespace ambulance {
Rules lineNorms();
}  // namespace ambulance

}  // namespace ezu::checks
