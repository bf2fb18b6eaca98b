#pragma once

#include "admin/sample/region.h"
#include "app/session.h"

/// The steps that fill a sample installation, in a started edition whose own user is signed in.
namespace ezu::admin::sample {

/// Accounts of both editions, the access codes and the exchange password.
void addSecrets(Session& session, const Region& region);
void addDirectory(Session& session, const Region& region);
void addBeds(Session& session, const Region& region);
/// NR, ST, REETERR and PER_LPU4 of the newest period, their paths, and the names of the departments.
void addVolumeFiles(Session& session, const Region& region);
/// Built from those files, as the load form does, and completed with what only a ready table has.
void addPlannedVolumes(Session& session, const Region& region);
/// The insurers' and the fund's payment files and totals, which agree with the accounts.
void addPayments(Session& session, const Region& region);
/// The fund holds every organisation's; an organisation holds its own.
void addSubmissions(Session& session, const Region& region);
/// The newest submissions that the fund holds pass its calculation, but for three with one mistake each.
void agreeSubmissionsWithPlans(Session& session, const Region& region);
/// The three tables of normatives: the newest submissions, but for a few more bed-days and visits.
void addNormatives(Session& session, const Region& region);
/// The fund's `f14_mtr_00011n` and an extract of its first organisation; an organisation gets its own extract.
void addOutOfAreaFigures(Session& session, const Region& region);
/// The fund's `LPU_OTD9`, `lpu_otd_3s`, `lpu_otd_101` and `lpu_otd_351`.
void addDepartmentStatistics(Session& session, const Region& region);
/// Statuses, the accounting's counts, and section 1 of the newest period with its reference and a workbook.
void addStructure(Session& session, const Region& region);
/// The expenses in the fund's submissions, and the groups of organisations.
void addForm62Sources(Session& session, const Region& region);
/// The fund's archive holds the year before the oldest period.
void addArchivedPeriod(Session& session, const Region& region);
/// The first organisation's newest report as a package in `INP` and on the diskette, and a list to recode.
void addExchangeFiles(Session& session, const Region& region);
/// A workbook of the first organisation for each export and import.
void addWorkbooks(Session& session, const Region& region);

/// The fund's own code, name and address.
Organisation fundOf(const Session& session);

}  // namespace ezu::admin::sample
