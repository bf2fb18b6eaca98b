/*
 * Fills work buffers with a record of the current period taken from the submissions, or with a new
 * one if the user agrees. Both ways of fetching the own record go through fetch and differ in the
 * list of fields, and the current layout then adds a companion record in a second buffer. The
 * reported structure has its own path, which joins the submission with the directory. Each target
 * buffer is emptied before it is filled, so a refusal leaves it empty.
 */
#include "panels/own_record.h"

#include "db/directory.h"
#include "db/form14_fields.h"
#include "db/submissions.h"
#include "platform/files/files.h"

namespace ezu::panels {
namespace {

// Stored and Blank are both a success for the caller, but only Stored calls for the companion
// record.
enum class Fetched { Nothing, Blank, Stored };

bool agrees(Session& session, const QString& question, const QString& title) {
    return session.ui.ask({question, Icon::Question, title}, Choices::OkCancel, Answer::Cancel) == Answer::Ok;
}

bool acceptStoreFile(Session& session, const Table& store) {
    if (fileExists(store.path())) return true;
    agrees(session, "Нет данного файла в наличии", "Ввести пустую запись");
    return false;
}

SubmissionKey ownKey(const Session& session) {
    // At most the first five characters of the code make the key; a code of seven loses its last
    // two.
    return {session.kod0.trimmed().left(5), session.reportingPeriod()};
}

bool copyOwnRecord(Session& session, const Table& store, Table& buffer, const FieldList& fields) {
    const Record stored = findSubmission(store, ownKey(session));
    // Nothing has been appended yet, so the buffer is unchanged when no submission is found.
    if (!stored) return false;
    const Record copy = buffer.append();
    // The status pr stays behind, so the copy does not inherit that of the stored record.
    copy.copyFrom(stored, without(fields, {"pr"}));
    // Comes after the copy, so that the identity of the session replaces the one saved with the
    // submission.
    session.writeIdentityTo(copy);
    return true;
}

Fetched fetch(Session& session, const FieldList& fields) {
    Database& db = session.db;
    db.f14_med_foms.clear();
    // An empty period cannot form a key, so this is settled before the store is searched.
    if (refuseEmptyPeriod(session.ui, session.reportingPeriod(), Icon::Information)) return Fetched::Nothing;
    if (!acceptStoreFile(session, db.med14_s)) return Fetched::Nothing;
    if (copyOwnRecord(session, db.med14_s, db.f14_med_foms, fields)) return Fetched::Stored;
    if (!agrees(session, "Нет данных по ZEZOR на данный год,квартал,месяц", "Ввести запись")) return Fetched::Nothing;

    // Reached only when the store has no record and the user has agreed to a new one.
    const Record blank = startWorkRecord(db.f14_med_foms, ownKey(session), session.clock.today());
    session.writeIdentityTo(blank);
    blank.set("lpu_par", QString("0001"));
    blank.set("tfoms_0", session.settings.regionCode());
    return Fetched::Blank;
}

}  // namespace

bool fetchOwnRecord(Session& session) {
    Database& db = session.db;
    const Fetched fetched = fetch(session, form14::allFields());
    if (fetched == Fetched::Stored) {
        // Emptied first, so that no earlier companion remains if the store's file or the record is
        // missing. Neither case changes the result, which depends on the main record alone.
        db.f14_med_5.clear();
        if (acceptStoreFile(session, db.med14_s_5)) {
            copyOwnRecord(session, db.med14_s_5, db.f14_med_5, form14::allFields());
        }
    }
    return fetched != Fetched::Nothing;
}

bool fetchOwnRecordInOlderLayout(Session& session) {
    // Takes the base fields only and leaves f14_med_5 alone.
    return fetch(session, form14::baseFields()) != Fetched::Nothing;
}

bool fetchReportedStructure(Session& session) {
    // Submissions do not report these, yet the structure form writes all its counts into the directory.
    static const FieldList keptByDirectory = fieldsNamed("dr_yh_43 dr_yh_481 dr_yh_482 s_dom_37 s_dom_38 s_dom_39");

    Database& db = session.db;
    db.f14_med_str.clear();
    if (!acceptStoreFile(session, db.med14_s)) return false;
    const QString code = organisationCode(session.kod0);
    const Record stored = findSubmission(db.med14_s, {code, session.reportingPeriod()});
    // The question is put only when nothing was found, as the && stops before it otherwise.
    if (!stored && !agrees(session, "Нет данных по ЛПУ на данный год,квартал,месяц", "Ввести запись")) return false;

    const Record structure = db.f14_med_str.append();
    structure.set("lpu_name", session.naim0);
    structure.set("lpu_cod", code);
    // A stored submission keeps its own date; a blank record gets today's.
    structure.set("data_ras", stored ? stored.date("data_ras") : session.clock.today());
    if (stored) {
        // The counts come from two sources without overlap: the submission gives all but the six
        // listed above, and the directory gives those six. A blank record gets neither.
        structure.copyFrom(stored, without(form14::structureCounts(), keptByDirectory));
        structure.copyFrom(findOrganisation(db, code), keptByDirectory);
    }
    return true;
}

}  // namespace ezu::panels
