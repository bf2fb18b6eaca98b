#pragma once

#include <QString>

#include "db/database.h"
#include "db/submissions.h"
#include "platform/ui/dialogs.h"

namespace ezu {

/// The directory's row of exactly this code; absent without one.
Record findOrganisation(const Database& db, const QString& code);

/// Whether the services reference `usl0` counts this service as one of specialised care (`usl_norm` 2).
bool isSpecialisedService(const Database& db, const QString& serviceCode);

/// What the directory records of an organisation that it meets for the first time, and how the user is told.
struct Newcomer {
    QString name;
    QString address;
    Icon icon = Icon::Question;
    int timeout = 2000;
};

/// Notes in the directory that the organisation has submitted this period, even one before the period noted so
/// far. An unknown organisation is announced and added. Gives its row.
Record markSubmitted(Database& db, Dialogs& ui, const SubmissionKey& key, const Newcomer& newcomer);

}  // namespace ezu
