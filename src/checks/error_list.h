#pragma once

#include <QDate>
#include <QString>

#include "app/session.h"
#include "db/period.h"

namespace ezu::checks {

/// One row of the error list `ohib_f14`.
struct ErrorRow {
    /// The line, sheet or rule concerned; some rows have none.
    QString tag;
    QString message;
    /// The value in the form and the value it should have, as texts.
    QString shown;
    QString wanted;
};

/// Appends a row dated today. `organisation` is a name or a code.
void appendError(Session& session, const ErrorRow& row, const QString& organisation, const Period& period);

/// Whether a row with this tag only informs, and is no reason to refuse the form.
bool isInformation(const QString& tag);

/// Previews the whole list.
void printErrorList(Session& session);

}  // namespace ezu::checks
