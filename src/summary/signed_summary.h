#pragma once

#include "app/session.h"

/// The summary record that goes out in the fund's own name, as every summary but the regional calculation's does.
namespace ezu::summary {

struct Signatories {
    /// The section of `ezu.ini` with the names `ruk0`, `bux0`, `otv0` and the telephone `telef0`.
    QString section;
    QString position = "Начальник отдела";
};

/// Leaves in `buffer` one untested record of the reporting period under `code`, with the name and address of who is
/// signed in and the totals of `figures`; zeros when there are no submissions.
void writeSignedSummary(Session& session, Table& buffer, const QString& code, const Records& submissions,
                        const FieldList& figures, const Signatories& signatories);

/// Tells how many records of a store went into the summary, and how many did not.
void reportCounted(Dialogs& ui, Icon icon, qsizetype counted, qsizetype leftOut);

}  // namespace ezu::summary
