/*
 * Prepares a new installation and starts an edition on it inside the test process, with recorded
 * dialogs and a fixed day. Actions then run either here, through attempt() and run(), or in a
 * separate ezu-drive process, through drive(), which gives up the storage for that time.
 */
#include "support/installation.h"

#include <stdexcept>

#include "admin/installation.h"
#include "app/accounts.h"
#include "app/catalogue.h"
#include "app/secrets.h"
#include "app/start_up.h"
#include "db/submissions.h"

namespace ezu {

TemporaryInstallation::TemporaryInstallation() {
    admin::initInstallation(root(), "99", "99001");
}

RunningEdition::RunningEdition(Edition edition) : session(edition, root(), ui, output) {
    session.clock.fixDay({2020, 7, 15});
    setExchangePassword(session.settings, "test");
    // Thrown from the fixture's constructor, this keeps the test body from running on a session
    // that has not started.
    if (!startUp(session)) throw std::runtime_error((ui.texts() + ui.failures).join('\n').toStdString());
    ui.clear();
    ui.onWait = [this] { session.desktop.views().back()->closeView(); };

    const bool isFund = edition == Edition::Fund;
    session.kod0 = isFund ? "99001" : "57";
    session.naim0 = isFund ? "Фонд" : "Больница 57";
    session.adr0 = "ул. Лесная, 1";
}

RunningEdition::~RunningEdition() {
    // Done here, before the members are destroyed, while the session that owns the desktop still
    // exists.
    session.desktop.closeAll();
}

bool RunningEdition::attempt(const Action& action) {
    // Committed first, so that undoing a failed action does not take the test's own rows with it.
    session.storage.commit();
    return session.desktop.run([&] { action(session); });
}

void RunningEdition::run(const Action& action) {
    EXPECT_TRUE(attempt(action)) << ui.failures.join('\n').toStdString();
}

Transcript RunningEdition::drive(const QString& script) {
    const QString login = session.edition == Edition::Fund ? fundLogin : "USER57", password = "secret";
    Table accounts = session.storage.open(session.dataPath(accountsFile));
    putAccount(accounts, {session.edition, login, session.kod0, session.naim0, session.adr0}, Digest::of(password));
    session.storage.commit();
    // The other process works on the same files, so the rows are committed and the storage
    // released before it starts.
    session.storage.release();

    const QString day = "today " + session.clock.today().toString(Qt::ISODate) + '\n';
    Transcript transcript =
        driveFromStart(root(), session.edition, day + signInLines(session.edition, login, password) + script);

    // Not a second start-up, which would empty the buffers.
    session.storage.acquire(session.dataPath());
    // The tables in memory still show the state before the run until they are read again.
    for (const CatalogueEntry& entry : catalogue(session.edition)) session.storage.reload(db.*entry.table);
    return transcript;
}

Record addSubmission(Table& store, const QString& code, std::initializer_list<FieldValue> values,
                     const Period& period) {
    const Record record = addRow(store, values);
    // The key is written last and so overrides any key fields among the values.
    SubmissionKey{code, period}.writeTo(record);
    return record;
}

}  // namespace ezu
