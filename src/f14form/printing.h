#pragma once

#include "app/session.h"

namespace ezu::f14form {

// Unless it says otherwise, each of these asks before it prints a record that has not passed the controls.

/// `f14_med` in the current layout.
void printCurrentForm(Session& session);
/// `f14_med` in the older layout.
void printOlderForm(Session& session);

/// Previews `f14_med_foms` in the current layout, without a question.
void previewCurrentSummary(Session& session);
/// `f14_med_foms` in the older layout, behind a first sheet that says whose summary it is.
void printOlderSummary(Session& session, const QString& firstLayout);
/// Asks whether the print is for the federal fund, and goes on with `printOlderSummary` on either answer.
void offerOlderSummary(Session& session, const QString& firstLayout);

/// `f14_med_foms` in the eight-sheet layout, as the section 1 view of form No. 62 prints it.
void printEightSheetSummary(Session& session);
/// The same in one of two sets of layouts, by the answer whether the print is for the federal fund.
void offerEightSheetSummary(Session& session);

}  // namespace ezu::f14form
