/*
 * Runs the whole rebuild of the volumes table: it checks the input paths, reads the four files,
 * and then clears and refills the table in one transaction.
 */
#include "normatives/volume_build.h"

#include "db/submissions.h"
#include "normatives/input_files.h"
#include "normatives/volume_passes.h"

namespace ezu::normatives {

QString rebuildVolumes(Session& session, const BuildRules& rules) {
    session.yearDigits = YearDigits::Four;
    session.ui.msg(rules.progressText);
    const auto paths = admitInputPaths(session, Icon::Information, AccountingFile::MustExist);
    if (!paths) {
        requireInputFiles(session);
        return {};
    }

    const Table nr = readInput(session, paths->nr);
    const Table st = readInput(session, paths->st);
    const Table reeterr = readInput(session, paths->reeterr);
    const Table perLpu4 = readInput(session, paths->perLpu4);

    const Build build{session.db.st_nr_s, rules, session.ui, organisationCode(session.kod0)};
    session.storage.atomically([&] {
        session.db.st_nr_s.clear();
        session.db.dt0000.clear();
        // Must come first: it creates the rows that the out-of-area and accounting passes look up
        // and fill. Figures without a matching row are dropped there.
        appendPlannedRows(build, nr);
        fillStatistics(build, st);
        fillOutOfArea(build, reeterr);
        fillAccounting(build, perLpu4);
    });
    session.ui.show({"ЗАПРОС ОБРАБОТАН", rules.closingIcon, "ВНИМАНИЕ !!!!!!"});
    // Success here means only that the table has rows.
    return session.db.st_nr_s.isEmpty() ? "Неуспешная обработка  !!!!!!   " : "Успешная обработка    !!!!!!   ";
}

Action volumeBuild(const BuildRules& rules) {
    // The rules are captured by copy, since the action may run after the caller's object is gone.
    return [rules](Session& session) { rebuildVolumes(session, rules); };
}

}  // namespace ezu::normatives
