#pragma once

#include <QString>

#include "app/session.h"

// Worksheets in the folder `out`. An existing one is replaced without a question.
namespace ezu::statistics {

/// The appeals of each organisation in the reporting period, valid or not.
void extractAppeals(Session& session);
void extractArchivedAppeals(Session& session);

/// Whatever the last normative statement left in `nr_00`, under this file name.
Action extractNormatives(const QString& fileName);

}  // namespace ezu::statistics
