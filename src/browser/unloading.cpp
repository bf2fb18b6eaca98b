#include "browser/unloading.h"

#include "app/notices.h"
#include "app/pickers.h"
#include "browser/work_copies.h"
#include "db/directory.h"
#include "db/grid_cells.h"
#include "exchange/common.h"
#include "exchange/exchange.h"

namespace ezu::browser {
namespace {

/// The real work tables may hold another organisation, which an unload must not disturb.
Database temporaryWorkTables(const Database& db) {
    Database temporary;
    for (const auto table :
         {&Database::f14_med, &Database::f14_med_5, &Database::f14_med_55, &Database::r_0_0, &Database::r_0_0a}) {
        temporary.*table = Table((db.*table).schema(), (db.*table).name());
    }
    return temporary;
}

void unloadTo(Session& session, const QString& folder) {
    const SubmissionKey key = SubmissionKey::of(findOrganisation(session.db, session.lpucod));
    const Record stored = requireSubmission(session, key);
    if (!stored) return;

    const BorrowedIdentity identity(session);
    session.naim0 = stored.text("lpu_name");
    Database copy = temporaryWorkTables(session.db);
    copyForm14(session, key, copy);
    // The work copy leaves out one line of the second grid, which loading the package would then zero in a store.
    copy.r_0_0a.first().copyFrom(findSubmission(session.db.s_0_0a, withShortCode(key)), secondGridCells());
    copy.f14_med.first().set("ver", session.versi_p);  // the loader refuses a package without it
    exchange::deliverForm14Package(session, {copy.f14_med, copy.f14_med_5, copy.f14_med_55, copy.r_0_0, copy.r_0_0a},
                                   key.code, folder);
    session.ui.show(successBox(Icon::Question, exchange::enteredTitle));
}

}  // namespace

void chooseFolderAndUnload(Session& session, const Record& directoryRow) {
    if (!directoryRow) return;
    session.lpucod = directoryRow.text("lpu_cod");
    if (const auto folder = pick(session, Pick::SubmissionFolder)) unloadTo(session, *folder);
}

void unloadSubmission(Session& session) {
    const QString folder = exchange::storedPath(session, "per6");
    if (folder.isEmpty()) {
        return session.ui.show(
            {"Не указана папка для выгрузки. Выберите ее клавишей F5 в списке ЛПУ.", Icon::Stop, "ВНИМАНИЕ !!!"});
    }
    unloadTo(session, folder);
}

}  // namespace ezu::browser
