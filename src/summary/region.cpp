#include "summary/region.h"

#include "db/submissions.h"

namespace ezu::summary {

QString organisationCode(const Record& submission) {
    return submission.text("lpu_cod").trimmed().left(2);
}

Records organisationsSubmissions(const Session& session, const Table& store) {
    const QString fundCode = session.settings.fundCode();
    return filtered(submissionsOf(store, session.reportingPeriod()), [&](const Record& submission) {
        const QString code = submission.text("lpu_cod").left(5);
        return code != fundCode && trimmedRight(code) != summaryCode;
    });
}

}  // namespace ezu::summary
