#include "summary/windows/calculations.h"

#include "f14form/windows/entry_form.h"
#include "summary/regional_calculation.h"

namespace ezu::summary {

void calculateAndReviewRegion(Session& session) {
    if (calculateRegion(session)) f14form::openEntryForm(session, f14form::EntryForm::form25_tfoms_n);
    noteSummaryInStatus(session);
}

}  // namespace ezu::summary
