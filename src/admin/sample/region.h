#pragma once

#include <QString>
#include <vector>

#include "db/period.h"
#include "platform/text/decimal.h"

/// The invented region of a sample installation. The same sizes always give the same region.
namespace ezu::admin::sample {

inline constexpr int mostOrganisations = 1700;
inline constexpr int mostPeriods = 40;

/// A capacity of 0 means that the organisation does not give that kind of care.
struct Organisation {
    QString code;
    QString name;
    QString address;
    int beds = 0;
    int dayPlaces = 0;
    int doctors = 0;
    int dentists = 0;
};

struct Region {
    /// The first is the one whose installation the organisation edition's sample is.
    std::vector<Organisation> organisations;
    /// Quarters, the oldest first; the last is the default reporting period.
    std::vector<Period> periods;
    /// Codes for the merge buttons: they have planned volumes and payments, and have submitted nothing.
    std::vector<Organisation> merging;

    /// `organisations`, then `merging`.
    std::vector<Organisation> financed() const;
};

Region inventRegion(int organisations, int periods);

/// The work of one kind of care from the beginning of the year.
struct Care {
    /// Patients discharged, or appeals.
    Decimal cases;
    /// Bed-days, patient-days or visits.
    Decimal volume;
    Decimal cost;
};

/// What every part of the sample derives its figures from, so that they agree.
struct Work {
    Care hospital;
    Care dayHospital;
    Care polyclinic;
    Care dentistry;
};

Work workOf(const Organisation& organisation, const Period& period);

}  // namespace ezu::admin::sample
