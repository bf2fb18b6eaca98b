/*
 * Prepares the work tables for one organisation and period. setUpPeriod copies the saved
 * submission into them, then loads the planned volumes, both inside one atomic step, and
 * afterwards reports the result and checks that the volumes belong to the period. Where nothing
 * was saved, the copying starts new records, so that later steps find something to work on. The
 * lists at the top say which tables are paired, and a missing store file ends the copying early.
 */
#include "panels/period_setup.h"

#include "app/notices.h"
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/submissions.h"
#include "db/volumes.h"
#include "db/work_tables.h"
#include "platform/files/files.h"

namespace ezu::panels {
namespace {

// Each pair names the saved table first and its work table second.
const std::vector<WorkCopy> form62Copies{
    {&Database::s_62_5g, &Database::r_62_5g},   {&Database::s_62_5, &Database::r_62_5},
    {&Database::s_62_51g, &Database::r_62_51g}, {&Database::s_62_51, &Database::r_62_51},
    {&Database::s_62_3g, &Database::r_62_3g},   {&Database::s_62_3, &Database::r_62_3},
    {&Database::s_62_6g, &Database::r_62_6g},   {&Database::s_62_6, &Database::r_62_6},
    {&Database::s_62_2g, &Database::r_62_2g},   {&Database::s_62_2, &Database::r_62_2},
    {&Database::s_62_4g, &Database::r_62_4g},   {&Database::s_62_4, &Database::r_62_4},
};

/// The lines of form No. 62, section 2, that come from `r_u_62_02` whatever was saved.
const std::pair<int, FieldName> referenceLines[]{{1, "n7"},   {4, "n6"},   {11, "n3"}, {14, "n5"},
                                                 {17, "n9v"}, {20, "n8r"}, {23, "n4"}};

// Describes one copy of an organisation's planned rows from a source table to a work table, chosen
// by pointers to members of Database.
struct VolumeLoad {
    TableOf source;
    TableOf target;
    // The field with the organisation's code, under one name in source and target alike; the first
    // load uses n4, the others lpu_cod.
    FieldName code;
    /// By which the users and their administrator know the target.
    int number;
};

const VolumeLoad volumeLoads[]{
    {&Database::st_nr_15, &Database::st_nr_s, "n4", 17},
    {&Database::f14_med_2015n, &Database::f14_med_2015v, "lpu_cod", 69},
    {&Database::f14_med_2015s, &Database::f14_med_2015w, "lpu_cod", 71},
    {&Database::f14_med_00011n_mo, &Database::f14_med_00011n, "lpu_cod", 65},
    {&Database::f14_mtr_00011n_mo, &Database::f14_mtr_00011n, "lpu_cod", 66},
};

/// False, after a box, when the store's file has disappeared.
bool copyForm14(Session& session, const Table& store, Table& work, const SubmissionKey& key, const FieldList& fields) {
    // Emptied before the file is looked for, so after a failure the work table does not show
    // another organisation's record.
    work.clear();
    if (!fileExists(store.path())) {
        // The part before the first dot in lower case, so MED.DBF would be shown as med.
        const QString name = store.name().section('.', 0, 0).toLower();
        session.ui.show({"Нет данного файла(" + name + ") в наличии", Icon::Stop, "ВНИМАНИЕ !!! ОШИБКА"});
        return false;
    }
    copyToWorkTable(store, work, key, fields, session.clock.today());
    return true;
}

/// Whether saved or new, a record of the period carries the signed-in organisation's name and, where its table has
/// one, its address: they go with the package, and the fund registers a new organisation under them.
void nameSender(const Session& session, const Record& record) {
    record.set("lpu_name", session.naim0);
    // Not every table passed here has the address field, hence the question to the schema.
    if (record.schema().has("adr_poh")) record.set("adr_poh", session.adr0);
}

void applyReferenceLines(const Record& reference, const Record& section2) {
    for (const auto& [line, field] : referenceLines) {
        section2.set(gridCell(line, 3), Decimal());
        section2.set(gridCell(line, 4), reference.number(field));
        section2.set(gridCell(line, 5), reference.number(field));
    }
}

void copyEveryRecord(const Table& store, Table& work, const SubmissionKey& key, QDate today) {
    // The values have to follow the order of submissionKeyFields: code, year, quarter, month.
    const Records saved =
        store.by(submissionKeyFields()).findAll({key.code, key.period.year, key.period.quarter, key.period.month});
    work.clear();
    for (const Record& record : saved) work.append(record);
    // Guarantees at least one record, new and carrying the key, when nothing was saved.
    if (saved.empty()) startWorkRecord(work, key, today);
}

bool copySubmission(Session& session, const SubmissionKey& key) {
    Database& db = session.db;
    const QDate today = session.clock.today();

    // Without its status `pr`, the record counts as not yet tested.
    const FieldList untested = without(form14::allFields(), {"pr"});
    // The conditions stop at the first missing file, so the user sees one box and the tables after
    // it are not touched.
    if (!copyForm14(session, db.med14_s, db.f14_med, key, untested) ||
        !copyForm14(session, db.med14_s_5, db.f14_med_5, key, untested) ||
        !copyForm14(session, db.med14_s_55, db.f14_med_55, key, form14::header() + form14::outOfAreaLines())) {
        return false;
    }

    copyToWorkTable(db.s_0_0, db.r_0_0, key, firstGridCells(), today);
    // These two cells are left out of the copy, so their saved values do not return to the work
    // table.
    copyToWorkTable(db.s_0_0a, db.r_0_0a, key, without(secondGridCells(), {"str_12_5", "str_13_3"}), today);
    // Has to follow the copies, which would otherwise bring back the name saved earlier. It relies
    // on each of the five tables holding a first record by now.
    for (const Table* work : {&db.f14_med, &db.f14_med_5, &db.f14_med_55, &db.r_0_0, &db.r_0_0a}) {
        nameSender(session, work->first());
    }
    copyForm62Sections(db, form62Copies, key, today);
    // One reference record, found by the beginning of its code, serves both tables of section 2.
    const Record reference = db.r_u_62_02.by({"kod"}).findByPrefix({key.code});
    // Applied after the sections of form No. 62 are copied, because it overwrites what was saved
    // in those lines.
    applyReferenceLines(reference, db.r_62_2g.first());
    applyReferenceLines(reference, db.r_62_2.first());
    copyEveryRecord(db.s_3_0, db.r_3_0, key, today);
    copyEveryRecord(db.s_4_0, db.r_4_0, key, today);
    return true;
}

/// False when the source has no row of the organisation; the target then holds one with only its code.
bool loadVolumes(Session& session, const VolumeLoad& load, const QString& code) {
    // The code is trimmed before the comparison, as the field may be padded with spaces.
    const Records own =
        (session.db.*load.source).where([&](const Record& row) { return row.text(load.code).trimmed() == code; });
    if (loadOrganisationRows(own, session.db.*load.target, load.code, code)) return true;

    // The number in the text is that of the target table, which tells the administrator which load
    // came up empty.
    session.ui.show({QString("(2018)НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ ПО %1").arg(load.number),
                     Icon::Question, "ВНИМАНИЕ !!!!  СДЕЛАЙТЕ РАСЧЕТ НОРМАТИВОВ", briefNotice});
    return false;
}

/// False when some are missing.
bool loadPlannedVolumes(Session& session, const QString& code) {
    bool complete = true;
    // The load stands to the left of the && on purpose of order: it runs even after an earlier one
    // has failed, so every target is filled or reset. Swapped, the first failure would skip the
    // rest.
    for (const VolumeLoad& load : volumeLoads) complete = loadVolumes(session, load, code) && complete;
    return complete;
}

void reportPlannedVolumes(Session& session, bool complete) {
    if (complete) {
        session.ui.show({" (2018)НОРМАТИВЫ ВВЕДЕНЫ ПО ЛПУ", Icon::Question, "ВНИМАНИЕ !!!!  ", 1000});
    } else {
        session.ui.show({" (2018)НОРМАТИВЫ НЕ ПОЛНОСТЬЮ ВВЕДЕНЫ ПО ЛПУ", Icon::Stop,
                         "ВНИМАНИЕ !!!! ВОЗМОЖНО ОШИБКА ! ОБРАТИТЕСЬ К АБД !! "});
    }
}

bool acceptVolumePeriod(Session& session, const QString& code) {
    const Record hospital = classRow(session.db.st_nr_s, code, care::hospital);
    // The polyclinic row stands in for an organisation without a hospital row.
    const Record row = hospital ? hospital : classRow(session.db.st_nr_s, code, care::polyclinic);
    // Without either row there is no period to compare, and the setup is accepted.
    if (!row || holdsVolumesOf(row, session.reportingPeriod())) return true;

    const QString year = row.text("n2"), first = row.text("n3_start"), last = row.text("n3_end");
    const QString title = "ВНИМАНИЕ !!!  ОБРАТИТЕСЬ К АБД' (нажм.кл.)";
    // The first box shows the compared values side by side, the second spells out the loaded year
    // with its first and last month.
    session.ui.show({"!!!!!" + year + "=" + session.god0 + ";" + last + "= ;" + first + "=" +
                         twoDigitMonth(session.reportingPeriod()),
                     Icon::Stop, title});
    session.ui.show(
        {"ЗАГРУЖЕН НЕ ТОТ ПЕРИОД(1) ПО НОРМАТИВАМ по данному ЛПУ !!!----> "
         "ЗАГРУЖЕН(год,начало периода,конец периода):  " +
             year + " : " + first + " : " + last,
         Icon::Stop, title});
    return false;
}

}  // namespace

bool setUpPeriod(Session& session) {
    const SubmissionKey key{organisationCode(session.kod0), session.reportingPeriod()};
    // Both stay false if the step below leaves early, which is how the code after it learns of a
    // refusal.
    bool copied = false, complete = false;
    // The work tables and the planned volumes are one copy, whatever the notices on the way.
    session.storage.atomically([&] {
        session.db.f14_med.clear();
        // Leaves only the lambda, not setUpPeriod. The main work table has already been emptied by
        // then.
        if (refuseEmptyPeriod(session.ui, key.period, Icon::Question)) return;
        copied = copySubmission(session, key);
        // Volumes are loaded only after a successful copy; missing ones make the result incomplete
        // but do not undo the copy.
        complete = copied && loadPlannedVolumes(session, key.code);
    });
    if (!copied) return false;
    // Missing volumes are only reported and do not make the setup fail.
    reportPlannedVolumes(session, complete);
    // A wrong period gives false although the tables are already filled, since the atomic step has
    // ended.
    return acceptVolumePeriod(session, key.code);
}

}  // namespace ezu::panels
