#pragma once

#include "app/session.h"
#include "checks/rule.h"

namespace ezu::summary {

/// A record of `med14_s` with its "Баз.ОМС" twin and its organisation's rows; without expected values.
checks::Facts factsOfSubmission(const Database& db, const Record& submission);

/// Dates every row of the directory today and marks it as not tested.
void resetDirectoryMarks(Session& session);

/// A submission that passed is marked; one that failed keeps its status, which may be the organisation's own mark.
/// The directory notes whether this was the latest period received, whatever the result.
void writeVerdict(Session& session, const Record& submission, bool passed);

/// Tests a submission of the reporting period against `expected`, which stay in the session, lists what is wrong
/// and writes the verdict. Untagged rows of the list carry `untaggedName`. Gives the number of errors.
int checkSubmission(Session& session, const Record& submission, const checks::Rules& rules,
                    const ExpectedValues& expected, const QString& untaggedName);

/// Tests a submission of the reporting period by `submissionRules`, lists what is wrong and writes the verdict.
/// Leaves the organisation's expected values in the session.
void checkSubmission(Session& session, const Record& submission);

}  // namespace ezu::summary
