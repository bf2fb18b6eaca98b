#pragma once

#include <QTemporaryDir>

#include "app/session.h"
#include "db/rows.h"
#include "support/drive.h"
#include "support/recording.h"
#include "support/testing.h"

namespace ezu {

/// A new installation in a temporary folder: region 99, fund 99001, empty tables, no accounts or access codes.
class TemporaryInstallation {
public:
    TemporaryInstallation();
    QString root() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

/// An edition that has started on a new installation, on 15.07.2020, with the exchange password "test". Signed in is
/// the fund (99001, "Фонд") or organisation 57 ("Больница 57"). A modal form is closed as soon as it waits, unless
/// the test sets `ui.onWait`.
struct RunningEdition : TemporaryInstallation {
    explicit RunningEdition(Edition edition);
    ~RunningEdition();

    /// Through the action wrapper, as a button does, after committing what the test has put into the tables. False
    /// after a failure, whose text is then in `ui.failures`.
    bool attempt(const Action& action);
    /// As `attempt`, but a failure fails the test.
    void run(const Action& action);
    /// Hands the installation, with what the test has put into it, to `ezu-drive`, which signs in the same user on
    /// the same day and runs the script through the real windows. Afterwards `db` shows the tables as it left them.
    Transcript drive(const QString& script);

    RecordingDialogs ui;
    RecordingOutput output;
    Session session;
    Database& db = session.db;
};

/// `TEST_F(Merge, MovesVolumes) { addRow(db.koiki, {{"codlpu", "57"}}); run(mergeGroup); ... }` after
/// `using Merge = FundTest;`
struct FundTest : testing::Test, RunningEdition {
    FundTest() : RunningEdition(Edition::Fund) {}
};

struct OrganisationTest : testing::Test, RunningEdition {
    OrganisationTest() : RunningEdition(Edition::Organisation) {}
};

/// `addRow` under a submission key, by default of the default period.
Record addSubmission(Table& store, const QString& code, std::initializer_list<FieldValue> values = {},
                     const Period& period = {"2020", "2 ", "6 "});

}  // namespace ezu
