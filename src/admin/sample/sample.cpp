/*
 * Creates an installation and fills it by running a fixed list of steps over one invented region.
 * The sizes are checked before the folder is touched, and existing data is looked for before
 * start-up and before any step runs. The steps find the user in the session, so that is set
 * between inventing the region and running them.
 */
#include "admin/sample/sample.h"

#include "admin/installation.h"
#include "admin/sample/steps.h"
#include "admin/unattended.h"
#include "app/accounts.h"
#include "app/start_up.h"
#include "platform/text/failure.h"

namespace ezu::admin {
namespace {

using namespace sample;

/// In this order: a step may build on those before it.
constexpr void (*steps[])(Session&, const Region&){
    addSecrets,
    addDirectory,
    addBeds,
    addVolumeFiles,
    addPlannedVolumes,
    addPayments,
    addSubmissions,
    addStructure,
    agreeSubmissionsWithPlans,
    addForm62Sources,
    addArchivedPeriod,
    addExchangeFiles,
    addWorkbooks,
    addNormatives,
    addOutOfAreaFigures,
    addDepartmentStatistics,
};

// Both ends are allowed: for organisations 1 and 1700 pass, 0 and 1701 throw.
void requireWithin(int count, int most, const QString& what) {
    if (count < 1 || count > most) throw Failure(QString("Число %1 должно быть от 1 до %2.").arg(what).arg(most));
}

void requireUnused(Session& session) {
    for (const char* file : {accountsFile, "f14_lpu.dbf", "med14_s.dbf"}) {
        // Tables without rows don't count as data, so a folder that was only initialised is
        // accepted.
        if (session.readTable(session.dataPath(file)).isEmpty()) continue;
        throw Failure(
            QString("В папке %1 уже есть данные. Для примера укажите новую папку.").arg(session.root.folder()));
    }
}

}  // namespace

void createSample(const QString& rootFolder, Edition edition, SampleSize size) {
    requireWithin(size.organisations, mostOrganisations, "организаций");
    requireWithin(size.periods, mostPeriods, "периодов");
    initInstallation(rootFolder, "99", "99001");

    Unattended nobody;
    Session session(edition, rootFolder, nobody, nobody);
    requireUnused(session);
    if (!startUp(session)) throw Failure(QString("База данных в папке %1 устарела.").arg(session.root.folder()));

    const Region region = inventRegion(size.organisations, size.periods);
    // front() needs at least one organisation, which the check of the sizes guarantees.
    const Organisation user = edition == Edition::Fund ? fundOf(session) : region.organisations.front();
    // addPlannedVolumes and addSubmissions compare codes with kod0 to pick the user's own rows.
    session.kod0 = user.code;
    session.naim0 = user.name;
    session.adr0 = user.address;
    // The steps run inside a single atomic operation of the storage, not one for each step.
    session.storage.atomically([&] {
        for (const auto step : steps) step(session, region);
    });
}

}  // namespace ezu::admin
