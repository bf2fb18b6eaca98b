/*
 * Picks the organisations' own submissions out of a table, so that figures repeated in the fund's
 * records and stored summaries are not added twice.
 */
#include "summary/region.h"

#include "db/submissions.h"

namespace ezu::summary {

QStringList organisationCodes(const Records& submissions) {
    QStringList codes;
    for (const Record& submission : submissions) codes << organisationCode(submission);
    codes.removeDuplicates();
    return codes;
}

Records withoutSummaries(const Session& session, Records submissions) {
    const QString fundCode = session.settings.fundCode();
    return filtered(std::move(submissions), [&](const Record& submission) {
        // The fund's code is compared with all five characters, the summary code without trailing
        // blanks: "WW   " counts as "WW".
        const QString code = submission.text("lpu_cod").left(5);
        return code != fundCode && trimmedRight(code) != summaryCode;
    });
}

Records organisationsSubmissions(const Session& session, const Table& store) {
    return withoutSummaries(session, submissionsOf(store, session.reportingPeriod()));
}

}  // namespace ezu::summary
