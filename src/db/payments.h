#pragma once

#include <QString>
#include <array>

#include "db/database.h"

// What each organisation was paid, and its beds. A missing row is absent and reads as zeros.
namespace ezu {

/// The row of `smo_itg_2009`, of `tfoms_2009` and of `koiki` with this code; "ww" gives the regional one.
Record insurerPayments(const Database& db, const QString& code);
Record fundPayments(const Database& db, const QString& code);
Record bedsOf(const Database& db, const QString& code);

/// `koiki` keeps its counts as texts.
Decimal bedCount(const Record& beds, FieldName field);

/// What was paid for patients of other territories, by `st_nr_s`. Dentistry counts as polyclinic care.
struct OutOfAreaMoney {
    Decimal polyclinic, dayHospital, hospital;
};

OutOfAreaMoney outOfAreaMoney(const Database& db, const QString& code);

/// The fields of a figure that is split by kind of care and totalled.
struct KindFields {
    FieldName polyclinic, dayHospital, hospital, total;

    /// `prefix` followed by "_p", "_ds", "_s" and "_itg".
    static KindFields withPrefix(const std::string& prefix);
    FieldList kinds() const { return {polyclinic, dayHospital, hospital}; }
    FieldList all() const { return {polyclinic, dayHospital, hospital, total}; }
};

namespace paymentFields {

/// In `smo_itg_2009`: one group for each insurer, in the order of their payment files, and the sum of the groups.
const std::array<KindFields, 7>& insurers();
const KindFields& allInsurers();

/// In `tfoms_2009`: the three parts of each kind of care, and all nine.
const FieldList& fundPolyclinic();
const FieldList& fundDayHospital();
const FieldList& fundHospital();
const FieldList& fundParts();

}  // namespace paymentFields
}  // namespace ezu
