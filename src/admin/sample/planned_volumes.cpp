/*
 * Rebuilds the planned volumes with the rules of the load form and then adds the figures that the
 * build leaves out. For each financed organisation it puts costs into the total rows, repeats the
 * outpatient totals in the rows of visits and adds rows for children. The figures cover residents
 * only, so out-of-area work stays out of the plan. In the organisation edition the full table is
 * finally copied aside and cut down to the user's own rows.
 */
#include "admin/sample/money.h"
#include "admin/sample/steps.h"
#include "db/rows.h"
#include "db/volumes.h"
#include "normatives/volume_build.h"

namespace ezu::admin::sample {
namespace {

/// All outpatient care of the region is visits, so their row repeats the total.
void completeVisits(const Table& volumes, const Record& total, const Care& care) {
    // An organisation without this class of care has no total row, and then there is nothing to
    // complete.
    if (!total) return;
    // Set before the copy below, which takes ps along with the other fields.
    total.set("ps", care.cost);
    classRow(volumes, total.text("n4"), total.text("otd_cod"), "П")
        .copyFrom(total, fieldsNamed("ps r1 r2 r1_d r2_d n56 n57"));
}

void addChildrensRow(Table& volumes, const Record& total, std::initializer_list<FieldValue> figures) {
    if (!total) return;
    // The total row keeps the children's part of its norms in the fields ending in _d; here they
    // become the main figures of a row of their own.
    const Record row = addRow(volumes, {{"otd_type", "Д"},
                                        {"norm", total.number("norm_d")},
                                        {"prinito", total.number("prinito_d")},
                                        {"r1", total.number("r1_d")},
                                        {"r2", total.number("r2_d")}});
    row.copyFrom(total, FieldList{"n4", "otd_cod"} + volumeFields::period());
    // Comes last, so the given figures win over anything copied from the total.
    setFields(row, figures);
}

/// A table that comes ready also has the sums by type of care and the children's rows, which no input file gives.
void completeAsReady(Table& volumes, const QString& code, const Work& work) {
    const Record polyclinic = classRow(volumes, code, care::polyclinic);
    const Record dentistry = classRow(volumes, code, care::dentistry);
    const Record hospital = classRow(volumes, code, care::hospital);
    // The polyclinic total includes dentistry, which also has a total of its own, so the two rows
    // must not be added up.
    completeVisits(volumes, polyclinic, outpatientCare(work));
    completeVisits(volumes, dentistry, work.dentistry);
    hospital.set("r6s", work.hospital.cost);

    // Each kind of care is rounded by itself, and the outpatient figure for children is the sum of
    // the two rounded parts.
    const Work children{childrenOf(work.hospital), childrenOf(work.dayHospital), childrenOf(work.polyclinic),
                        childrenOf(work.dentistry)};
    addChildrensRow(volumes, hospital, {{"r5s", children.hospital.volume}, {"r6s", children.hospital.cost}});
    addChildrensRow(volumes, dentistry, {{"pe", children.dentistry.volume}, {"ps", children.dentistry.cost}});
    addChildrensRow(volumes, polyclinic,
                    {{"pe", outpatientCare(children).volume},
                     {"ps", outpatientCare(children).cost},
                     {"r3d", children.dayHospital.volume},
                     {"r4", children.dayHospital.cost}});
}

}  // namespace

void addPlannedVolumes(Session& session, const Region& region) {
    using namespace normatives;
    BuildRules rules = builds::forLoadForm(builds::st_nr_zag_tfoms());
    // completeVisits looks for rows of this type, so the rule has to be set before the rebuild.
    rules.typedRows = QStringList{"П"};
    rebuildVolumes(session, rules);

    Table& volumes = session.db.st_nr_s;
    for (const Organisation& organisation : region.financed()) {
        completeAsReady(volumes, organisation.code, payersOf(organisation, region).resident);
    }
    if (session.edition == Edition::Fund) return;

    // An organisation is handed the whole region's table, and works with its own rows.
    for (const Record& row : volumes.records()) session.db.st_nr_15.append(row);
    // Must follow the copy to st_nr_15, which needs the rows of the other organisations too.
    volumes.removeWhere([&](const Record& row) { return row.text("n4") != session.kod0; });
}

}  // namespace ezu::admin::sample
