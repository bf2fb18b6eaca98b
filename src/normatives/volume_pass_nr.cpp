/*
 * Turns the rows of the NR file into the rows of the volumes table. Each input row goes to the
 * ClassTotals of its organisation and class of care, which keeps separate sums for all ages,
 * children, types of care and out-of-area volumes. Only when the whole file has been read does
 * each ClassTotals append its rows: one for all types, further ones by type for polyclinics and
 * dentistry, and dentistry apart from the class it belongs to. The build rules decide which of
 * these figures and rows arise.
 */
#include <map>
#include <utility>

#include "db/volumes.h"
#include "normatives/input_files.h"
#include "normatives/totals.h"
#include "normatives/volume_passes.h"

namespace ezu::normatives {
namespace {

/// Polyclinic departments that are also totalled apart, and the fields of those totals.
struct DepartmentGroup {
    QStringList departments;
    FieldName accepted, acceptedChildren, outOfArea, outOfAreaChildren;
};

const DepartmentGroup* groupOf(const QString& department) {
    static const DepartmentGroup groups[]{
        {{"129", "130", "131", "135"}, "prinito_29", "prinitod29", "pr_ig129", "pr_ig129d"},
        {{"132"}, "prinito_32", "prinitod32", "pr_ig132", "pr_ig132d"},
        {{"134"}, "prinito_34", "prinitod34", "pr_ig134", "pr_ig134d"},
        {{"136"}, "prinito_36", "prinitod36", "pr_ig136", "pr_ig136d"},
    };
    for (const DepartmentGroup& group : groups) {
        // Compares the full three-character code, so a department outside these lists gives null
        // and is counted only in the general totals.
        if (group.departments.contains(department)) return &group;
    }
    return nullptr;
}

/// What goes into the dentistry row alone, into the class row alone, and into both.
struct RowTotals {
    Totals dentistry, otherDepartments, shared;

    Totals& of(const QString& department) { return department == care::dentistry ? dentistry : otherDepartments; }
    const Totals& ofRow(const QString& careClass) const {
        return careClass == care::dentistry ? dentistry : otherDepartments;
    }
};

/// One organisation's NR rows of one class of care.
class ClassTotals {
public:
    ClassTotals(const BuildRules& rules, Record firstRow) : rules_(rules), firstRow_(std::move(firstRow)) {}

    void add(const Record& row, const QString& type) {
        const QString department = row.text("otd_cod").left(3);
        const QString category = codeIn(row, "kateg");
        // An empty category means all ages and "Д" children; rows of any other category are left
        // out.
        if (category.isEmpty()) {
            addAllAges(allTypes_, row, department);
            // A typed row counts twice, in the row for all types and in the row of its type, so
            // the typed rows must not be added to the first.
            if (rules_.typedRows.contains(type)) addAllAges(byType_[type], row, department);
            if (rules_.separatesOutOfArea) addOutOfArea(row.number("pr_ig"), department);
            hasDentistry_ |= department == care::dentistry;
        } else if (category == "Д") {
            addChildren(row, department);
            if (rules_.separatesOutOfArea) addChildrenOutOfArea(row.number("pr_ig"), department);
            // Children's rows alone bring about a dentistry row only if the rules let children
            // stand alone; otherwise it takes a row for all ages.
            hasDentistry_ |= department == care::dentistry && rules_.childrenStandAlone;
        }
    }

    /// `period` is any NR row that gives the year and months.
    void appendRows(Table& volumes, const QString& careClass, const Record& period) {
        // Dentistry departments are collected under the class of their first character, and their
        // figures are split off here into a row of their own, placed before the class row.
        if (hasDentistry_) appendRowsOf(volumes, care::dentistry, period);
        appendRowsOf(volumes, careClass, period);
    }

private:
    static void addAllAges(RowTotals& totals, const Record& row, const QString& department) {
        totals.of(department).add(row, volumeFields::plan());
        // Goes into `shared`, so the dentistry row shows it too: 10 accepted in department 130
        // adds 10 to `prinito_29` in both rows.
        if (const auto* group = groupOf(department)) totals.shared[group->accepted] += row.number("prinito");
    }

    void addChildren(const Record& row, const QString& department) {
        Totals& totals = children_.of(department);
        totals["prinito_d"] += row.number("prinito");
        // Unless children stand alone, dentistry gets its children's accepted volume but no norm
        // for them.
        if (department != care::dentistry || rules_.childrenStandAlone) totals["norm_d"] += row.number("norm");
        if (const auto* group = groupOf(department)) children_.shared[group->acceptedChildren] += row.number("prinito");
    }

    // Despite their names, `pr_ig129s` is dentistry's total and `pr_ig132s` that of all other departments.
    void addOutOfArea(const Decimal& volume, const QString& department) {
        outOfArea_[department == care::dentistry ? "pr_ig129s" : "pr_ig132s"] += volume;
        if (const auto* group = groupOf(department)) outOfArea_[group->outOfArea] += volume;
    }

    void addChildrenOutOfArea(const Decimal& volume, const QString& department) {
        outOfArea_[department == care::dentistry ? "pr_ig129sd" : "pr_ig132sd"] += volume;
        // The same volume is also kept under a second name, so `pr_ig118d` equals `pr_ig129sd`.
        if (department == care::dentistry) outOfArea_["pr_ig118d"] += volume;
        if (const auto* group = groupOf(department)) outOfArea_[group->outOfAreaChildren] += volume;
    }

    void appendRowsOf(Table& volumes, const QString& careClass, const Record& period) {
        const auto append = [&](const QString& type, const RowTotals& allAges) {
            const Record row = volumes.append();
            row.set("n4", codeIn(firstRow_, "n4"));
            row.set("otd_cod", careClass);
            row.set("otd_type", type);
            row.copyFrom(firstRow_, {"kateg"});
            row.copyFrom(period, volumeFields::period());
            // The children's figures are not split by type: every row of the class repeats them.
            for (const RowTotals* totals : {&allAges, &std::as_const(children_)}) {
                // Takes only the part meant for this row, so dentistry's plan does not show up in
                // the class row, nor the other way round.
                totals->ofRow(careClass).writeTo(row);
                totals->shared.writeTo(row);
            }
            return row;
        };
        // Out-of-area volumes go into the all-types row only, whose type is a blank, and without
        // the fields that the rules leave out.
        outOfArea_.writeTo(append(" ", allTypes_), rules_.leftOut);
        if (careClass != care::polyclinic && careClass != care::dentistry) return;
        // A type without any input still gets its row, because the index operator creates empty
        // totals for it; that row then holds just the children's figures.
        for (const QString& type : rules_.typedRows) append(type, byType_[type]);
    }

    // Held by reference, so the rules must outlive this object.
    const BuildRules& rules_;
    Record firstRow_;
    RowTotals allTypes_, children_;
    std::map<QString, RowTotals> byType_;
    Totals outOfArea_;
    bool hasDentistry_ = false;
};

/// The earlier NR files have no types of care.
bool readsTypes(const BuildRules& rules, const Table& nr) {
    // With both layouts allowed, the file's own columns decide; otherwise types are read exactly
    // when the rules ask for typed rows.
    return rules.readsBothLayouts ? nr.schema().has("otd_type") : !rules.typedRows.isEmpty();
}

}  // namespace

void appendPlannedRows(const Build& build, const Table& nr) {
    const bool typed = readsTypes(build.rules, nr);
    nr.require(FieldList{"n4", "otd_cod", "kateg"} + volumeFields::period() + volumeFields::plan());

    // The sort makes the first row of each class the one with the lowest department code, and that
    // row supplies the class's `kateg`.
    const Order order = nr.by({"n4", "otd_cod"});
    std::map<std::pair<QString, QString>, ClassTotals> classes;
    int rowsRead = 0;
    for (const Record& row : order.records()) {
        build.ui.msg(++rowsRead);
        const QString code = codeIn(row, "n4");
        if (build.rules.ownRowsOnly && code != build.ownCode) continue;
        // Department 129 gives "  1": the class is the first character, padded to the width of the
        // class codes.
        const QString careClass = "  " + row.text("otd_cod").left(1);
        // Constructs the totals only for the first row of a class; for later rows the existing
        // object is returned and its first row stays.
        ClassTotals& totals = classes.try_emplace({code, careClass}, build.rules, row).first->second;
        totals.add(row, typed ? codeIn(row, "otd_type") : QString());
    }
    // Rows are appended by organisation and then class, the order of the map's keys. If no class
    // was collected, the loop does not run and the first row is never asked for.
    for (auto& [key, totals] : classes) totals.appendRows(build.volumes, key.second, order.first());
}

}  // namespace ezu::normatives
