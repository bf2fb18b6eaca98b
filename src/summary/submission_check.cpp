/*
 * Gathers the facts on one stored submission, runs rules over them, lists the findings and records
 * the outcome in both the submission and the directory. The short `checkSubmission` picks the
 * standard rules and the organisation's expected values, then hands over to the long one, which
 * calls `factsOfSubmission` and `writeVerdict`.
 */
#include "summary/submission_check.h"

#include "db/directory.h"
#include "db/rows.h"
#include "db/submissions.h"
#include "summary/expectations.h"
#include "summary/region.h"
#include "summary/submission_rules.h"

namespace ezu::summary {

checks::Facts factsOfSubmission(const Database& db, const Record& submission) {
    checks::Facts facts = checks::factsOfOrganisation(db, organisationCode(submission), submission);
    facts.basicProgramme = findSubmission(db.med14_s_5, SubmissionKey::of(submission));
    return facts;
}

void resetDirectoryMarks(Session& session) {
    const QDate today = session.clock.today();
    for (const Record& row : session.db.f14_lpu.records()) setFields(row, {{"data_ras", today}, {"reg_0", " "}});
}

void writeVerdict(Session& session, const Record& submission, bool passed) {
    if (passed) submission.set("pr", QString("*"));
    // A submission whose organisation is not in the directory still gets its own mark; only the
    // directory note is skipped.
    if (const Record row = findOrganisation(session.db, submission.text("lpu_cod"))) {
        // With the directory row at March, a submission for March gives "+" and one for February
        // gives "*".
        const bool isLatest = Period::of(row) == Period::of(submission);
        setFields(row, {{"data_ras", session.clock.today()}, {"reg_0", isLatest ? "+" : "*"}});
    }
}

int checkSubmission(Session& session, const Record& submission, const checks::Rules& rules,
                    const ExpectedValues& expected, const QString& untaggedName) {
    checks::Facts facts = factsOfSubmission(session.db, submission);
    // The facts lack expected values until this line, so it must come before `test`; the session's
    // copy outlives the check.
    facts.like = session.like = expected;
    const checks::Findings findings = rules.test(facts);
    checks::writeFindings(session, findings,
                          {submission, untaggedName, session.reportingPeriod(), organisationCode(submission)});
    const int errors = checks::errorCount(findings);
    writeVerdict(session, submission, errors == 0);
    return errors;
}

void checkSubmission(Session& session, const Record& submission) {
    const QString code = organisationCode(submission);
    checkSubmission(session, submission, submissionRules(), expectedValuesOf(session.db, code), code);
}

}  // namespace ezu::summary
