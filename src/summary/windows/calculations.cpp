/*
 * Runs one calculation per button and, only when it reports success, opens the entry form on the
 * result. The status note is written either way for the region, the departments and the run over
 * all organisations; the two groups write none here.
 */
#include "summary/windows/calculations.h"

#include "db/settings_record.h"
#include "f14form/printing.h"
#include "f14form/windows/entry_form.h"
#include "summary/earlier_calculation.h"
#include "summary/four_section_summaries.h"
#include "summary/group_summaries.h"
#include "summary/regional_calculation.h"

namespace ezu::summary {

using f14form::openEntryForm;
using enum f14form::EntryForm;

namespace {

constexpr auto summaryStatus = "Формирование формы F-14 МЕД-Сводная";

// The older summary is offered last, after the form call, and even when the department gave
// nothing to review.
void reviewAndPrint(Session& session, const Department& department) {
    if (summariseDepartment(session, department)) openEntryForm(session, form25_tfoms);
    noteStatus(session.db, "Формирование формы F-14 МЕД (Сводная" + department.name + ")");
    f14form::offerOlderSummary(session, department.firstLayout);
}

void reviewGroup(Session& session, const Group& group) {
    // A named object, so that it lasts through both the summary and the form. An unnamed temporary
    // would be gone before `summariseGroup` ran.
    const BorrowedIdentity identity(session);
    if (summariseGroup(session, group)) openEntryForm(session, form25_tfoms_n);
}

}  // namespace

void calculateAndReviewRegion(Session& session) {
    if (calculateRegion(session)) openEntryForm(session, form25_tfoms_n);
    noteStatus(session.db, summaryStatus);
}

void reviewEarlierCalculation(Session& session) {
    if (calculateRegionTheEarlierWay(session)) openEntryForm(session, form25_tfoms_n);
    noteStatus(session.db, summaryStatus);
}

void reviewCalculationOf2011(Session& session) {
    // This result goes to `form25_tfoms`, those of the other two regional calculations to
    // `form25_tfoms_n`.
    if (calculateRegionAsIn2011(session)) openEntryForm(session, form25_tfoms);
    noteStatus(session.db, summaryStatus);
}

void reviewAllOrganisations(Session& session) {
    if (summariseAllOrganisations(session)) openEntryForm(session, form25_tfoms);
    noteStatus(session.db, summaryStatus);
}

void reviewRailwayHospitals(Session& session) {
    reviewAndPrint(session, railwayHospitals);
}

void reviewFederalUnit(Session& session) {
    reviewAndPrint(session, federalUnit);
}

void reviewPrivateOrganisations(Session& session) {
    reviewGroup(session, privateOrganisations);
}

void reviewRuralOrganisations(Session& session) {
    reviewGroup(session, ruralOrganisations);
}

}  // namespace ezu::summary
