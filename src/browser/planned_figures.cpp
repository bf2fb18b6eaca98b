/*
 * Collects an organisation's planned figures from three source tables into three work tables and
 * adds those of the organisations merged into it. `gatherPlannedFigures` walks through
 * `sections()`; for each one `gather` loads the organisation's own rows, after which `addDonor`
 * adds the donated fields to the first row of the target. Loading has to come first, since the
 * donors' figures are added to what is there. The count of sections with rows of the
 * organisation's own decides the final notice and the result.
 */
#include "browser/planned_figures.h"

#include <array>

#include "app/notices.h"
#include "db/form14_fields.h"
#include "db/grid_cells.h"
#include "db/work_tables.h"

namespace ezu::browser {
namespace {

const QString sectionTitle = "ВНИМАНИЕ !!!!  СДЕЛАЙТЕ РАСЧЕТ НОРМАТИВОВ";

/// Volumes and costs add up; beds, counts of institutions and payments stay the receiver's own.
FieldList donatedLines() {
    return fieldsNamed(R"(
        staz_5 staz_5_1 staz_5_2 staz_6 staz_6_1 staz_6_2 staz_7 staz_7_1 staz_7_2 staz_7_3 staz_09 staz_11
        amb_13 amb_14 amb_15 amb_16 amb_17 amb_17_1 amb_17_2 amb_17_3 amb_23 amb_23_1 amb_23_2 amb_23_3 amb_24
        amb_27 amb_27_1 amb_27_2 amb_27_3 amb_28
        stom_20 stom_22 stom_22_1 stom_22_2 stom_22_3 stom_35 stom_35_1 stom_35_2 stom_35_3
        ds_by_25 ds_by_26 ds_by_27 ds_by_27_1 ds_by_27_2 ds_by_28 ds_by_28_1 ds_by_28_2
        ds_by_29 ds_by_29_1 ds_by_29_2 ds_by_29_3 ds_by_44 ds_by_46
        s_dom_45_1 s_dom_45_2 s_dom_46 s_dom_46_1 s_dom_46_2 s_dom_46_3 s_dom_422 s_dom_423 s_dom_424 s_dom_425)") +
           without(form14::laterLayoutLines(), {"staz_8_6"}) + form14::plannedSectionTotals();
}

FieldList donatedOutOfAreaLines() {
    return numberedCells("staz", {5, 14}, 6) + numberedCells("staz", {5, 9}, 9) + numberedCells("amb", {15, 32}, 6) +
           numberedCells("amb", {15, 32}, 9);
}

// One source table, the work table it fills and the notices for what it lacks.
struct Section {
    TableOf source;
    TableOf target;
    Box missing;
    /// The same for an organisation that others were merged into.
    Box missingForReceiver;
    /// Begins the box of a missing donor.
    QString donorTag;
    /// Empty where donors play no part.
    FieldList donated;
};

Box missingBox(const QString& tag, const QString& table, Icon icon = Icon::Stop) {
    return {tag + "НЕТ ДАННЫХ НОРМАТИВОВ ПО ГОДУ,КВАРТАЛУ,МЕСЯЦУ " + table, icon, sectionTitle, briefNotice};
}

// clang-format off
const std::array<Section, 3>& sections() {
    // Their order is the order in which the user sees the notices. The third has no donated
    // fields, so `gather` passes over its donors and its donor tag stays empty.
    static const std::array<Section, 3> all{{
        {&Database::f14_med_2015n, &Database::f14_med_2015v,
         missingBox("(1)", "по коду 69"), missingBox("(1)", "по коду 69", Icon::Question), "(1)", donatedLines()},
        {&Database::f14_med_2015s, &Database::f14_med_2015w,
         missingBox("(2)", "по коду 71"), missingBox("(1)", "по коду 70"), "(код 70)", donatedOutOfAreaLines()},
        {&Database::f14_med_00011n, &Database::f14_med_00011nn,
         missingBox("(2015)", "ПО 65"), missingBox("(2015)", "ПО 65"), {}, {}},
    }};
    return all;
}
// clang-format on

QStringList donorsOf(const QString& code) {
    // The comparison is case-sensitive, hence both spellings. A code not named here has no donors,
    // which also selects the `missing` box over `missingForReceiver`.
    if (code == "L1" || code == "l1") return {"n6"};
    if (code == "11") return {"33", "37"};
    return {};
}

void addDonor(Session& session, const Section& section, const QString& donor) {
    // A donor without a row is named in a box and passed over; the other donors are still added.
    const Record row = (session.db.*section.source).by({"lpu_cod"}).findByPrefix({donor});
    if (!row) return session.ui.show({section.donorTag + "НЕТ ДАННЫХ по коду " + donor, Icon::Stop, sectionTitle});
    (session.db.*section.target).first().addFrom(row, section.donated);
}

/// False without rows of the organisation's own.
bool gather(Session& session, const Section& section, const QString& code) {
    const QStringList donors = donorsOf(code);
    // A code of one character is padded with a space, so that "5" becomes "5 " and does not take
    // the rows of "51". Longer codes are not cut.
    const auto isOwn = [&](const Record& row) { return row.text("lpu_cod").startsWith(code.leftJustified(2)); };
    const bool found =
        loadOrganisationRows((session.db.*section.source).where(isOwn), session.db.*section.target, "lpu_cod", code);
    if (!found) session.ui.show(donors.isEmpty() ? section.missing : section.missingForReceiver);
    if (!section.donated.empty()) {
        for (const QString& donor : donors) addDonor(session, section, donor);
    }
    // Donors do not count: without rows of its own the organisation gets false here, even where a
    // donor has figures.
    return found;
}

}  // namespace

bool gatherPlannedFigures(Session& session, const QString& code) {
    int found = 0;
    for (const Section& section : sections()) found += gather(session, section, code) ? 1 : 0;
    // Two or three sections pass without a further box, as `gather` has already named a missing
    // one. With one section the user reads "ЧАСТИЧНО" and the result is still true; with none it
    // is "ВООБЩЕ" and false.
    if (found > 1) return true;
    const QString extent = found == 0 ? "ВООБЩЕ!!! " : "ЧАСТИЧНО !!!----> : ";
    session.ui.show({"ДАННЫЕ ПО НОРМАТИВАМ ДЛЯ ЛПУ 67 и 71 НЕ ЗАГРУЖЕНЫ " + extent, Icon::Stop,
                     "ВНИМАНИЕ !!!  ЗАГРУЗИТЕ ДАННЫЙ ПЕРИОД ПО КЛ.'ЗАГР.СТАТ.' (нажм.кл.)"});
    return found > 0;
}

}  // namespace ezu::browser
