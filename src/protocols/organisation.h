#pragma once

#include <QString>
#include <map>
#include <vector>

#include "db/database.h"
#include "db/expected_values.h"

namespace ezu::protocols {

/// What the insurers accepted in one class of care, out-of-area patients included.
struct Care {
    /// The last row of the class, whatever its type; absent without one.
    Record row;
    Decimal volume, childVolume, money, childMoney;
    Decimal paid;
};

/// An organisation of the planned-volume table, as the older protocols see it.
struct Organisation {
    QString code;
    QString name;
    /// A dental clinic's polyclinic row holds its out-of-area dentistry, and it has no polyclinic figures.
    bool isDental = false;
    Care hospital, polyclinic, dentistry, dayHospital;

    Decimal money() const { return hospital.money + polyclinic.money + dentistry.money + dayHospital.money; }
    /// Its money by the accounts.
    Decimal accounted() const { return hospital.row.number("zum0"); }
    /// Absent for a dental clinic.
    Record ownPolyclinicRow() const { return isDental ? Record() : polyclinic.row; }

    /// Appends a protocol's row with its code and name.
    Record appendTo(Table& protocol) const;
    /// Leaves its volumes and money in the session's expected values.
    void publish(ExpectedValues& like) const;
};

/// In the order of their codes.
std::vector<Organisation> organisationsOf(const Database& db);

/// The period of the loaded volumes, and the totals over all organisations, listed in the protocol or not.
std::map<QString, Value> layoutParameters(const Database& db, const std::vector<Organisation>& organisations);

}  // namespace ezu::protocols
