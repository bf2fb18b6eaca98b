#pragma once

#include "app/session.h"

/// The panels' calculation buttons: each makes a summary and shows it in a review form.
namespace ezu::summary {

/// "РАСЧЕТ"
void calculateAndReviewRegion(Session& session);
/// "РАСЧЕТ СТАРЫЙ"
void reviewEarlierCalculation(Session& session);
/// "РАСЧЕТ" of the earlier panel
void reviewCalculationOf2011(Session& session);

/// "РАСЧЕТ №2"
void reviewAllOrganisations(Session& session);
/// "ф.14-МПС"
void reviewRailwayHospitals(Session& session);
/// "ф.14-ФУМБЭП"
void reviewFederalUnit(Session& session);

/// " ФОРМ. МО ЧАСТНОЙ ФОРМЫ"
void reviewPrivateOrganisations(Session& session);
/// " СЕЛО"
void reviewRuralOrganisations(Session& session);

}  // namespace ezu::summary
