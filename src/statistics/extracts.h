#pragma once

#include <QString>

#include "app/session.h"

// Worksheets in the folder `out`. An existing one is replaced without a question.
namespace ezu::statistics {

/// The appeals of each organisation in the period as typed on the panel, which becomes the reporting period untested.
void extractAppeals(Session& session, const Period& typed);
void extractArchivedAppeals(Session& session, const Period& typed);

/// Whatever the last normative statement left in `nr_00`, under this file name.
Action extractNormatives(const QString& fileName);

}  // namespace ezu::statistics
