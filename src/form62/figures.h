#pragma once

#include <QStringList>

#include "db/database.h"

// What one organisation of the directory adds to form No. 62.
namespace ezu::form62 {

/// Where the versions of the calculation disagree about section 2.
struct CareRules {
    /// Dental clinics besides "38" to "44".
    QStringList furtherDentalCodes;
    /// Whether the approved outpatient care of any other organisation includes its dentistry.
    bool approvesDentistry = false;
    /// Statuses 7 and 8 count as day hospitals. If not, 7 goes to line 14 and 8 nowhere.
    bool othersAreDayHospitals = false;
};

/// Section 1: adds the organisation to `counts`, if its type and ownership are known.
void countOrganisation(const Record& counts, const Record& organisation);

/// Sections 2 and 7, into a blank row of `f62_r2_r7`'s fields. The period plays no part: the organisation's first
/// submission in key order is taken, and without one the figures stay zero.
void fillFigures(const Record& figures, const Record& organisation, const Database& db, const CareRules& rules);

}  // namespace ezu::form62
