#pragma once

#include "app/session.h"

// Each previews what its table holds at that moment, whatever the panel's period.
namespace ezu::discrepancies {

void previewOutOfAreaFigures(Session& session);
/// The sums of the organisations' normatives, line by line.
void previewRegionalNormatives(Session& session);
/// One row for each organisation.
void previewNormativesInBrief(Session& session);
/// Each organisation's lines: all of them, the polyclinic's, and those of the hospital and the ambulance.
void previewNormativesInFull(Session& session);
void previewPolyclinicNormatives(Session& session);
void previewHospitalNormatives(Session& session);
/// What `collectDiscrepancies` has left, beside the normatives.
void previewDiscrepancies(Session& session);

}  // namespace ezu::discrepancies
