/*
 * Fills the statuses, the accounting's counts and section 1 from what each organisation can do.
 * Capacities decide the kind of organisation, and the name decides its ownership. The organisation
 * edition gets just its own section 1; the fund gets everything for the region and a workbook of
 * the first section. The directory must be there already, because the statuses and counts are set
 * on its rows or copied from them.
 */
#include "admin/sample/steps.h"
#include "db/directory.h"
#include "db/grid_cells.h"
#include "db/rows.h"
#include "db/submissions.h"
#include "platform/files/files.h"
#include "structure/accounting_section.h"
#include "structure/section_one_load.h"
#include "structure/status.h"
#include "workbooks/blank_form.h"
#include "workbooks/section_one.h"

namespace ezu::admin::sample {
namespace {

using namespace structure;

// State organisations have names that begin with "ГБУЗ" or "ГАУЗ", private ones with "ЧУЗ" or
// "ООО". A new model has to follow this, or its ownership comes out wrong.
bool isPrivate(const Organisation& organisation) {
    return !organisation.name.startsWith("Г");
}

/// The options of status, type and ownership.
std::array<int, 3> statusOptions(const Organisation& organisation) {
    constexpr int polyclinic = 1, hospital = 2, dental = 6, inpatient = 1, outpatient = 3, regional = 2, company = 6;
    const int ownership = isPrivate(organisation) ? company : regional;
    // Beds decide first, then doctors. A hospital that also has a polyclinic counts as a hospital,
    // and an organisation with neither beds nor doctors counts as dental.
    if (organisation.beds > 0) return {hospital, inpatient, ownership};
    return {organisation.doctors > 0 ? polyclinic : dental, outpatient, ownership};
}

/// Where both kinds of section 1 count the organisation.
int lineOf(const Organisation& organisation) {
    constexpr int hospitals = 2, polyclinics = 4, dentalPolyclinics = 5;
    // The same order of tests as in statusOptions; the two must change together, or the status and
    // the counted line disagree.
    return organisation.beds > 0 ? hospitals : organisation.doctors > 0 ? polyclinics : dentalPolyclinics;
}

void addAccountingCounts(Database& db, const Organisation& organisation) {
    // addDirectory added this row in the fund edition with little more than code and name; the
    // copy below brings the rest from the directory.
    const Record row = db.f14_f_lpu.by({"lpu_cod"}).find({organisation.code});
    row.copyFrom(findOrganisation(db, organisation.code));
    setFields(row, {{accountingTotal, 1},
                    {accountingCell(lineOf(organisation), entityColumn), 1},
                    {"s_11_3", int{organisation.dentists > 0}},
                    {"s_12_3", int{organisation.dayPlaces > 0}},
                    {"s_13_3", int{isPrivate(organisation)}}});
}

void addSectionOne(Database& db, const Organisation& organisation, const Period& period) {
    const SubmissionKey key{organisation.code, period};
    const Record grid = findOrAddSubmission(db.s_0_0, key).record;
    // The second table needs a record under the same key, since addSectionWorkbook looks it up by
    // the key of the grid.
    findOrAddSubmission(db.s_0_0a, key);
    // The size is read after the grid was added, so the first in an empty table is number 1.
    setFields(grid, {{"lpu_name", organisation.name}, {"n_por", db.s_0_0.size()}});
    for (const int line : {1, lineOf(organisation)}) {
        setFields(grid, {{gridCell(line, 3), 1},
                         {gridCell(line, isPrivate(organisation) ? 5 : 4), 1},
                         {gridCell(line, 6), int{organisation.doctors > 0}},
                         {gridCell(line, 7), int{organisation.dayPlaces > 0}},
                         {gridCell(line, 8), int{organisation.beds > 0}}});
    }
}

void addSectionWorkbook(Session& session, const Record& grid) {
    const QString path = sectionWorkbook.path(session, grid.text("lpu_cod"));
    // The blank form has to be on disk before the workbook opens it by path.
    writeFile(path, workbooks::blankForm(workbooks::fundSignature));
    Workbook book(path);
    workbooks::writeSection(book, {grid, findSubmission(session.db.s_0_0a, SubmissionKey::of(grid))});
    book.save();
}

}  // namespace

void addStructure(Session& session, const Region& region) {
    Database& db = session.db;
    if (session.edition == Edition::Organisation) {
        return addSectionOne(db, region.organisations.front(), region.periods.back());
    }
    for (const Organisation& organisation : region.organisations) {
        setStatus(findOrganisation(db, organisation.code), statusOptions(organisation));
        addAccountingCounts(db, organisation);
        addSectionOne(db, organisation, region.periods.back());
        // Takes the grid that addSectionOne has just put at the end of the table.
        db.s_0_0p.append(db.s_0_0.last());
    }
    // Runs after the loop, as it needs a finished grid.
    addSectionWorkbook(session, db.s_0_0.first());
}

}  // namespace ezu::admin::sample
