/*
 * Starts the work record for one code and the reporting period, then adds the signed-in identity,
 * the signatories' names from the settings and the totals of the submissions. A separate helper
 * shows two counts to the user.
 */
#include "summary/signed_summary.h"

#include "db/rows.h"
#include "db/submissions.h"

namespace ezu::summary {

void writeSignedSummary(Session& session, Table& buffer, const QString& code, const Records& submissions,
                        const FieldList& figures, const Signatories& signatories) {
    // Keys are joined to the section with a slash: section `abc` and key `ruk0` are looked up as
    // `abc/ruk0`.
    const auto setting = [&](const QString& key) { return session.settings.text(signatories.section + '/' + key); };
    const QDate today = session.clock.today();
    const Record summary = startWorkRecord(buffer, {code, session.reportingPeriod()}, today);
    session.writeIdentityTo(summary);
    setFields(summary, {{"ruk_0", setting("ruk0")},
                        {"bux_0", setting("bux0")},
                        {"otv_0", setting("otv0")},
                        {"dolh_0", signatories.position},
                        {"telef_0", setting("telef0")},
                        {"datsos_0", today}});
    setTotals(summary, submissions, figures);
    // Every call overwrites the session's `lpucod`; a caller that needs the old value must take it
    // first.
    session.lpucod = session.kod0;
}

void reportCounted(Dialogs& ui, Icon icon, qsizetype counted, qsizetype leftOut) {
    ui.show({"Засчитано записей в расчет", icon, countText(counted)});
    ui.show({"Не соответствует расчету записей", icon, countText(leftOut)});
}

}  // namespace ezu::summary
