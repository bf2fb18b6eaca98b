#pragma once

#include "app/session.h"
#include "db/submissions.h"

// Copies of a stored submission, for viewing, printing and unloading.
namespace ezu::browser {

inline const QString noSubmissionText = "Нет данных по ЛПУ на данный год,квартал,месяц";

/// Makes a list row's organisation and period the working ones, and gives their key.
SubmissionKey chooseRow(Session& session, const Record& row);

/// The same key for section 1, form No. 62 and the normatives, which know two characters of a code.
SubmissionKey withShortCode(const SubmissionKey& key);

/// The "ВСЕГО" record, which every other part of a submission depends on. Absent, after a box, without one.
Record requireSubmission(Session& session, const SubmissionKey& key);

/// Fills the five work tables of form No. 14 in `target` from the session's stores. A missing "ВСЕГО" record leaves
/// its table empty, any other a blank record. The out-of-area record takes `naim0` and `adr0`.
void copyForm14(Session& session, const SubmissionKey& key, Database& target);

}  // namespace ezu::browser
