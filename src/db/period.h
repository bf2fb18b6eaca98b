#pragma once

#include <QString>

#include "platform/table/record.h"
#include "platform/ui/dialogs.h"

namespace ezu {

/// A reporting period in the form of the key fields: "2020", "2 ", "6 ". Month "06" is another key than "6 ".
struct Period {
    QString year;
    QString quarter;
    QString month;

    /// The period in a record's `god_0`, `kvart` and `mes_0`.
    static Period of(const Record& record) {
        return {record.text("god_0"), record.text("kvart"), record.text("mes_0")};
    }
    void writeTo(const Record& record) const;

    friend bool operator==(const Period&, const Period&) = default;
};

/// "Июнь"; empty when year and month make no date.
QString monthName(const Period& period);

/// The month as the planned volumes hold it: "06" for "6 ". A month typed as "06" gives "00".
QString twoDigitMonth(const Period& period);

/// The panels' test of a typed period, by the numbers that its texts begin with. Tells the user the first fault.
bool acceptPeriod(Dialogs& ui, const Period& period, int earliestYear);

/// Whether year, quarter and month all read as numbers other than zero.
bool isEntered(const Period& period);
/// True, after a box, for a period that is not entered.
bool refuseEmptyPeriod(Dialogs& ui, const Period& period, Icon icon);

}  // namespace ezu
