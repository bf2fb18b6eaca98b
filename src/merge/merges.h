#pragma once

#include "app/session.h"

// The merge buttons. Each moves the planned volumes and payments of fixed donor codes onto a receiving code.
namespace ezu::merge {

// The fund's panel.
void mergeCityGroups(Session& session);
void mergeMedicalUnit(Session& session);
void mergeDentalClinics(Session& session);
void mergeFirstCityHospital(Session& session);
/// With a box for every row that is found or missing.
void mergeCardiologyRowByRow(Session& session);
void mergeCardiology(Session& session);

/// The fund's earlier panel: nine groups.
void mergeDistrictGroups(Session& session);

/// The organisation's panel; only for the receiving dental clinic.
void mergeOwnDentalClinics(Session& session);

}  // namespace ezu::merge
