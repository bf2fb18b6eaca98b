#pragma once

#include <QString>

#include "db/period.h"
#include "platform/table/table.h"
#include "platform/ui/dialogs.h"

namespace ezu::normatives {

/// The period of the planned volumes that are loaded, as one of their rows gives it; blank for an absent row.
class LoadedPeriod {
public:
    explicit LoadedPeriod(const Record& row);
    /// By the first row in key order.
    explicit LoadedPeriod(const Table& volumes);

    bool hasYearOf(const Period& period) const;
    /// The files give their month in either of two ways: as the last month, written as it is typed ("6 "), or with
    /// the last month blank, as two digits in the first ("06").
    bool matches(const Period& period) const;
    /// For a report's heading; empty when nothing is loaded.
    QString heading() const;
    /// Tells the user that another period is loaded.
    Box refusal(const Period& period) const;

private:
    QString year_, firstMonth_, lastMonth_;
};

}  // namespace ezu::normatives
