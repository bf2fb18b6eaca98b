#pragma once

#include <QDate>
#include <vector>

#include "db/database.h"
#include "db/submissions.h"

// What an organisation's period set-up and the fund's opening of a submission both do to the work tables.
namespace ezu {

struct WorkCopy {
    TableOf store;
    TableOf work;
};

/// Leaves one record of today in each work table of form No. 62: the stored section, or a blank one.
void copyForm62Sections(Database& db, const std::vector<WorkCopy>& copies, const SubmissionKey& key, QDate today);

/// Leaves in `target` only an organisation's `rows`. False when there are none; the target then holds one row with
/// only the code.
bool loadOrganisationRows(const Records& rows, Table& target, FieldName codeField, const QString& code);

}  // namespace ezu
