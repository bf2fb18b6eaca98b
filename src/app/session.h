#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/settings.h"
#include "db/database.h"
#include "db/expected_values.h"
#include "db/period.h"
#include "platform/files/root.h"
#include "platform/report/reports.h"
#include "platform/table/storage.h"
#include "platform/text/dates.h"
#include "platform/text/text.h"
#include "platform/ui/desktop.h"

namespace ezu {

enum class Edition { Organisation = 1, Fund = 2 };

/// "mo" or "fund", as on command lines; nothing for any other word.
std::optional<Edition> editionNamed(const QString& name);

/// The folders of an installation, under its root.
inline constexpr auto databaseFolder = "bd_f14";
inline constexpr auto layoutFolder = "layouts";

/// One run of the program: its installation, its tables, its user, and all that outlives a single action.
struct Session {
    Session(Edition edition, const QString& rootFolder, Dialogs& ui, ReportOutput& reportOutput);

    const Edition edition;
    const Root root;
    Settings settings;
    Clock clock;
    Dialogs& ui;
    Storage storage;
    Database db;
    Desktop desktop;
    Reports reports;

    /// Code, name and address of who is signed in. Change them only under a BorrowedIdentity.
    QString kod0, naim0, adr0;

    /// The reporting period as last typed or chosen, valid or not, and its month's name.
    QString god0 = "2020", kvart0 = "2 ", mes0 = "6 ";
    QString mes_2008 = "Июнь";
    const QString versi_p = "V-1.9.6 от 16.07.14";
    /// The long and short texts of the default period, set once at the start: they never follow the period typed.
    const QString period, period1;

    /// 1 when a form was opened for a record chosen in a list: the organisation is then `lpucod`, not `kod0`.
    int werty = 0;
    QString lpucod;
    /// The organisation picked in the fund panel's list.
    QString dogcod_a = "  ";
    QString name_lpu_62;
    /// The name and address that the error list shows.
    QString naim00 = countText(100), adr00 = countText(100);
    ExpectedValues like;

    /// The fund edition starts with two-digit years; some actions switch to four for the rest of the run.
    YearDigits yearDigits;
    /// Some actions switch the question of `mayOverwrite` off for the rest of the run.
    bool confirmsOverwrite = true;

    Period reportingPeriod() const { return {god0, kvart0, mes0}; }
    void setReportingPeriod(const Period& period);

    /// The code of the organisation whose form is open; see `werty`.
    const QString& codeInWork() const { return werty == 1 ? lpucod : kod0; }
    /// Writes `naim0` and `adr0` into the header of a record of form No. 14.
    void writeIdentityTo(const Record& record) const;

    /// The real path of a file or folder in the database folder: `dataPath("IMPORT/stat_1.dbf")`.
    QString dataPath(const QString& relative = {}) const;
    /// A temporary copy of a table file. The user is asked for the code page of one that has no mark.
    Table readTable(const QString& path);
    /// True when no such file exists, the question is switched off, or the user agrees.
    bool mayOverwrite(const QString& path);
};

/// What a button, key or module does.
using Action = std::function<void(Session&)>;

/// Gives `kod0`, `naim0` and `adr0` back at the end of its scope.
class BorrowedIdentity {
public:
    explicit BorrowedIdentity(Session& session)
        : session_(session), kod0_(session.kod0), naim0_(session.naim0), adr0_(session.adr0) {}
    BorrowedIdentity(const BorrowedIdentity&) = delete;
    ~BorrowedIdentity() {
        session_.kod0 = kod0_;
        session_.naim0 = naim0_;
        session_.adr0 = adr0_;
    }

private:
    Session& session_;
    QString kod0_, naim0_, adr0_;
};

}  // namespace ezu
