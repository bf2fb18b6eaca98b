#pragma once

#include "checks/rule_shapes.h"

/// The two sets of rules for the older numbering of the form's lines, 1 to 45, and what they have in common.
namespace ezu::summary {

/// Their messages do not name the organisation.
const checks::Rules& fourSectionRules();
const checks::Rules& rulesOf2011();

/// The five rules of 2011 that hold the accounts and the paid lines against the payments, without the total.
const checks::Rules& paymentReconciliation();

namespace older {

using checks::Condition, checks::Rule, checks::Rules, checks::Sum, checks::Texts;

// The lines that count institutions.
Condition isOne(FieldName line);
Condition isBelowOne(FieldName line);
Rule mustBeOne(const QString& tag, const Condition& fires);

// What was accepted of a class of care, in two terms: for the region's own patients and for the others.
Sum acceptedVolume(checks::Source plan);
Sum acceptedCost(checks::Source plan);

/// The message is `head` and the expected value; the row shows the line, and the two terms expected side by side.
Texts lineAndTerms(const QString& head);

/// Unlike `money::paidOnAllSheets`, with the three kinds of day hospital and no ambulance.
Sum paidOnAllSheets();

Rules hospitalBedsAndStay();
Rule bedDays();
Rule hospitalCost(checks::Test test);
Rule hospitalPaidWithinCost();

Rule polyclinicsOfHospital();
Rules visitsWithinTotals();
Rule appealsGiven();
Rule polyclinicPaidWithinCost();

/// `costTest` is the tolerance of line 22.
Rules dentalVolumesAndCosts(checks::Test costTest);

Rule dayPlaces();
Rule averageDayPlaces();
Rule dayHospitalStay();
Rule dayHospitalPaidWithinCost();

}  // namespace older
}  // namespace ezu::summary
