#pragma once

#include <QString>

#include "normatives/build_rules.h"
#include "platform/table/table.h"

// One pass for each input file. The first makes the rows; the others fill them, and drop what has no row.
namespace ezu::normatives {

/// A build under way.
struct Build {
    Table& volumes;
    const BuildRules& rules;
    Dialogs& ui;
    /// The signed-in organisation.
    QString ownCode;
};

/// NR: the planned, presented, excluded and accepted volumes by department.
void appendPlannedRows(const Build& build, const Table& nr);
/// ST: the accepted and paid counts and sums by insurer.
void fillStatistics(const Build& build, const Table& st);
/// REETERR: the paid cases of patients insured in other territories.
void fillOutOfArea(const Build& build, const Table& reeterr);
/// PER_LPU4: each organisation's money by the accounts.
void fillAccounting(const Build& build, const Table& perLpu4);

}  // namespace ezu::normatives
