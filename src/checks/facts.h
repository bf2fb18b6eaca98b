#pragma once

#include <QString>

#include "db/database.h"
#include "db/expected_values.h"

namespace ezu::checks {

/// All that the rules may read about one form No. 14. A row that is missing reads as zeros.
struct Facts {
    /// The columns "ВСЕГО" and "Баз.ОМС".
    Record form, basicProgramme;
    /// The care given to patients from other territories, and what the fund expects there.
    Record outOfArea, outOfAreaNorms;
    /// The first planned-volume row of each class of care.
    Record hospitalPlan, polyclinicPlan, dentistryPlan, dayHospitalPlan;
    /// Rows of `koiki`, `smo_itg_2009` and `spr_124_bux`.
    Record beds, insurers, accounts;
    ExpectedValues like;
};

/// Finds the four class rows that `plans` (`st_nr_s` or `st_nr_s_foms`) holds under `code`.
void findPlans(Facts& facts, const Table& plans, const QString& code);

/// The form with the planned volumes, beds, payments and accounts of the organisation with this two-character code.
Facts factsOfOrganisation(const Database& db, const QString& code, const Record& form);

}  // namespace ezu::checks
