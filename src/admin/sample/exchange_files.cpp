#include "admin/sample/steps.h"
#include "db/submissions.h"
#include "exchange/exchange.h"

namespace ezu::admin::sample {
namespace {

Table tableOf(const Schema& schema, const Record& submission) {
    Table table(schema);
    if (submission) table.append(submission);
    return table;
}

void archiveAYearEarlier(const Table& store, Table& archive, const Period& period) {
    for (const Record& submission : submissionsOf(store, period)) {
        archive.append(submission).set("god_0", QString::number(period.year.toInt() - 1));
    }
}

}  // namespace

void addExchangeFiles(Session& session, const Region& region) {
    const Database& db = session.db;
    const SubmissionKey key{region.organisations.front().code, region.periods.back()};
    const auto asSent = [&](const Table& work, const Table& store) {
        return tableOf(work.schema(), findSubmission(store, key));
    };
    const Table report = asSent(db.f14_med, db.med14_s);
    report.first().set("ver", session.versi_p);
    exchange::deliverForm14Package(session,
                                   {report, asSent(db.f14_med_5, db.med14_s_5), asSent(db.f14_med_55, db.med14_s_55),
                                    asSent(db.r_0_0, db.s_0_0), asSent(db.r_0_0a, db.s_0_0a)},
                                   key.code, session.dataPath("INP"));
    exchange::writeDiskette(session, report);
    db.f14_lpu.write(session.dataPath("3/spr_lpu1.dbf"));
}

void addArchivedPeriod(Session& session, const Region& region) {
    if (session.edition != Edition::Fund) return;
    Database& db = session.db;
    archiveAYearEarlier(db.med14_s, db.med14_s_arx, region.periods.front());
    archiveAYearEarlier(db.med14_s_5, db.med14_s_arx5, region.periods.front());
}

}  // namespace ezu::admin::sample
