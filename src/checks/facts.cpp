/*
 * Gathers the database rows that the rules read about one form, for an organisation all under the
 * same code.
 */
#include "checks/facts.h"

#include "db/payments.h"
#include "db/volumes.h"

namespace ezu::checks {

void findPlans(Facts& facts, const Table& plans, const QString& code) {
    facts.hospitalPlan = classRow(plans, code, care::hospital);
    facts.polyclinicPlan = classRow(plans, code, care::polyclinic);
    facts.dentistryPlan = classRow(plans, code, care::dentistry);
    facts.dayHospitalPlan = classRow(plans, code, care::dayHospital);
}

// The basic programme, the out-of-area rows and the expected values are not set here;
// checkOrganisationForm adds them before the rules run.
Facts factsOfOrganisation(const Database& db, const QString& code, const Record& form) {
    Facts facts;
    facts.form = form;
    findPlans(facts, db.st_nr_s, code);
    facts.beds = bedsOf(db, code);
    facts.insurers = insurerPayments(db, code);
    facts.accounts = db.spr_124_bux.by({"cd"}).findByPrefix({code});
    return facts;
}

}  // namespace ezu::checks
