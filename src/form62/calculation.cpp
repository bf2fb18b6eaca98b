/*
 * Fills the result tables of form No. 62 from the directory of organisations, in one routine
 * behind five entry points that differ in the selection and the care rules they pass. `calculate`
 * shows a warning, takes the chosen organisations in key order, counts them for section 1 and
 * builds a temporary listing whose last row is the total. That total becomes the one row of
 * sections 2 and 7. Afterwards the session remembers the last organisation taken, which the prints
 * can name.
 */
#include "form62/calculation.h"

#include <functional>
#include <optional>

#include "db/rows.h"
#include "db/schemas.h"
#include "db/submissions.h"
#include "form62/figures.h"

namespace ezu::form62 {
namespace {

const QString overChosen =
    "БУДЕТ ПРОИЗВЕДЕН РАСЧЕТ ПО ВЫБРАННОМУ ЛПУ, ВСЕ ПРЕЖДЕ СФОРМИРОВАННЫЕ ДАННЫЕ БУДУТ УНИЧТОЖЕНЫ";
const QString overAll =
    "БУДЕТ ПРОИЗВЕДЕН ПОЛНЫЙ РАСЧЕТ Ф.62 ПО ВСЕМ ЛПУ, ВСЕ ПРЕЖДЕ СФОРМИРОВАННЫЕ ДАННЫЕ БУДУТ УНИЧТОЖЕНЫ";

/// Which organisations a calculation takes.
struct Selection {
    QString warning;
    RecordFilter takes;
    /// What the prints call the result, given the last organisation taken. Without it they keep their name.
    std::function<QString(const Record&)> name;
};

Selection markedOrganisations() {
    return {overChosen, [](const Record& organisation) { return organisation.text(markField) == chosenMark; },
            [](const Record& last) { return last.text("lpu_name"); }};
}

// The lambdas hold `group` by reference, so it must outlive the selection; `calculate` is done
// with both before it returns. The directory's code is trimmed first, so "101 " matches the member
// "101".
Selection membersOf(const Group& group) {
    return {overChosen,
            [&](const Record& organisation) { return group.codes.contains(organisation.trimmed("lpu_cod")); },
            [&](const Record&) { return group.title; }};
}

Selection allOrganisations() {
    return {overAll, [](const Record&) { return true; }};
}

/// A row of sections 2 and 7 for each organisation, and last their total.
Table listingOf(const Records& organisations, const Database& db, const CareRules& rules, const QString& title) {
    Table listing(schemas::f62_r2_r7(), db.f62_r2_r7.name());
    for (const Record& organisation : organisations) {
        const Record row =
            addRow(listing, {{"cod", organisation.text("lpu_cod")}, {"naim", organisation.text("lpu_name")}});
        fillFigures(row, organisation, db, rules);
    }
    // Taken before the total row is added, so that the total does not count itself: organisations
    // with 10 and 15 in a field give a last row with 25.
    const Records rows = listing.records();
    setTotals(addRow(listing, {{"cod", "**"}, {"naim", title}}), rows, listing.schema().numberNames());
    return listing;
}

void replaceRows(Table& table, const Records& rows) {
    table.clear();
    for (const Record& row : rows) table.append(row);
}

/// The listing is stored only when it has a title.
void calculate(Session& session, const Selection& selection, const CareRules& rules,
               const std::optional<QString>& listingTitle = {}) {
    const auto tell = [&](const QString& text) { session.ui.show({text, Icon::Information, "ВНИМАНИЕ !!!"}); };
    Database& db = session.db;
    tell(selection.warning);
    // The order matters beyond the listing, because the last organisation here gives the session
    // its code and name.
    const Records organisations = filtered(inKeyOrder(db.f14_lpu), selection.takes);
    // Clearing and refilling belong to one unit, so that old and new sections are not left mixed
    // if a step fails.
    session.storage.atomically([&] {
        db.f62_r1.clear();
        const Record counts = db.f62_r1.append();
        for (const Record& organisation : organisations) countOrganisation(counts, organisation);

        const Table listing = listingOf(organisations, db, rules, listingTitle.value_or(""));
        // The total row is added even when no organisation was taken, so `last()` has a row to
        // give.
        replaceRows(db.f62_r2, {listing.last()});
        replaceRows(db.f62_r7, {listing.last()});
        if (listingTitle) replaceRows(db.f62_r2_r7, listing.records());
    });
    // An empty selection leaves the session's code and name as they were, though the tables have
    // been replaced.
    if (!organisations.empty()) {
        session.lpucod = organisations.back().text("lpu_cod");
        if (selection.name) session.name_lpu_62 = selection.name(organisations.back());
    }
    tell("РАСЧЕТ ЗАКОНЧЕН");
}

}  // namespace

void calculateMarked(Session& session) {
    calculate(session, markedOrganisations(),
              {.furtherDentalCodes = {"d6"}, .approvesDentistry = true, .othersAreDayHospitals = true},
              "Выборка ЛПУ из списка по знаку '+' ");
}

void calculateGroup(Session& session, const Group& group) {
    calculate(session, membersOf(group),
              {.furtherDentalCodes = {"l6", "L6"}, .approvesDentistry = true, .othersAreDayHospitals = true},
              group.title);
}

void calculateAll(Session& session) {
    calculate(session, allOrganisations(), {.furtherDentalCodes = {"l6", "L6"}});
}

void calculateMarkedByOlderRules(Session& session) {
    calculate(session, markedOrganisations(), {.furtherDentalCodes = {"d6"}, .approvesDentistry = true});
}

void calculateAllByOlderRules(Session& session) {
    calculate(session, allOrganisations(), {.furtherDentalCodes = {"d6"}});
}

}  // namespace ezu::form62
