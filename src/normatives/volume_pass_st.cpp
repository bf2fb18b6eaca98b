#include <map>

#include "db/volumes.h"
#include "normatives/input_files.h"
#include "normatives/totals.h"
#include "normatives/volume_passes.h"

namespace ezu::normatives {
namespace {

/// The ST columns of one kind of care, and the row that takes them.
struct Kind {
    QString careClass;
    FieldName count, sum, paidCount, paidSum;
    /// Columns that the row also keeps under their own names, where the file has them.
    FieldList kept;
};

const Kind& polyclinic() {
    static const Kind kind{care::polyclinic, "r1", "r2", "n56", "n57", {"pe", "oe", "ne", "npe", "noe", "nne"}};
    return kind;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        polyclinic(),
        {care::dayHospital, "r3", "r4", "n58", "n59", {"r3d", "r3u", "r4"}},
        {care::hospital, "r5", "r6", "n60", "n61", {"r5s", "r5u", "r6", "n58", "n59", "n60", "n61", "n62"}},
    };
    return all;
}

/// The accepted and the paid count of a type of polyclinic care.
const std::map<QString, FieldList>& columnsByType() {
    static const std::map<QString, FieldList> columns{{"П", {"pe", "npe"}}, {"О", {"oe", "noe"}}, {"Н", {"ne", "nne"}}};
    return columns;
}

/// Which columns of one ST file are summed. The later layout delivers four of the counts in parts.
class Layout {
public:
    Layout(const Table& st, const BuildRules& rules) : st_(st), eitherLayout_(rules.readsBothLayouts) {
        accepted = columnsFor(fieldsNamed("r1 r2 r3 r4 r5 r6"), fieldsNamed("pe oe ne r3d r3u r5s r5u"));
        paid = columnsFor(fieldsNamed("n56 n57 n58 n59 n60 n61"), fieldsNamed("npe noe nne n62"));
        st.require(FieldList{"n4", "otd_cod", "kateg"} + accepted + paid);
    }

    /// The total of a column of the earlier layout, whichever layout was read.
    Decimal total(const Totals& totals, FieldName column) const { return totals.sum(partsOf(column)); }

    FieldList accepted, paid;

private:
    FieldList partsOf(FieldName column) const {
        static const std::map<FieldName, FieldList> parts{
            {"r1", {"pe", "oe", "ne"}}, {"r3", {"r3d", "r3u"}}, {"r5", {"r5s", "r5u"}}, {"n56", {"npe", "noe", "nne"}}};
        const bool inParts = eitherLayout_ && !st_.schema().has(column) && parts.contains(column);
        return inParts ? parts.at(column) : FieldList{column};
    }

    FieldList columnsFor(const FieldList& required, const FieldList& optional) const {
        FieldList columns;
        for (const FieldName column : required) columns = columns + partsOf(column);
        for (const FieldName column : without(optional, columns)) {
            if (eitherLayout_ && st_.schema().has(column)) columns.push_back(column);
        }
        return columns;
    }

    const Table& st_;
    bool eitherLayout_;
};

/// An organisation's rows of all care, or those of its dentistry.
struct CareTotals {
    Totals allAges, children;
    /// The part of the paid figures of `allAges` that is for patients of other territories.
    Totals outOfArea;
    bool hasRows = false;
};

/// One organisation's ST rows.
class OrganisationTotals {
public:
    OrganisationTotals(const Build& build, const Layout& layout, const QString& code)
        : volumes_(build.volumes), rules_(build.rules), layout_(layout), code_(code) {}

    void add(const Record& row) {
        const QString department = codeIn(row, "otd_cod");
        const QString category = codeIn(row, "kateg");
        const bool allCare = department.isEmpty();
        const bool allAges = category.isEmpty();
        if ((!allCare && department != care::dentistry) || (!allAges && category != "Д")) return;

        CareTotals& care = allCare ? allCare_ : dentistry_;
        Totals& totals = allAges ? care.allAges : care.children;
        totals.add(row, layout_.paid);
        if (allCare && allAges && rules_.separatesOutOfArea && codeIn(row, "n1").isEmpty()) {
            care.outOfArea.add(row, layout_.paid);
            return;
        }
        totals.add(row, layout_.accepted);
        care.hasRows |= allAges || rules_.childrenStandAlone;
    }

    void write() const {
        if (allCare_.hasRows) {
            for (const Kind& kind : kinds()) writeKind(kind);
        }
        if (dentistry_.hasRows) {
            figures(dentistry_, polyclinic()).writeTo(row(care::dentistry), rules_.leftOut);
            keepColumns(dentistry_.allAges, care::dentistry, polyclinic().kept);
        }
    }

private:
    Record row(const QString& careClass, const QString& type = " ") const {
        return classRow(volumes_, code_, careClass, type);
    }

    /// Under the names that every row uses for its own kind of care.
    Totals figures(const CareTotals& care, const Kind& kind) const {
        Totals figures;
        figures["r1"] = layout_.total(care.allAges, kind.count);
        figures["r2"] = layout_.total(care.allAges, kind.sum);
        figures["n56"] = layout_.total(care.allAges, kind.paidCount);
        figures["n57"] = layout_.total(care.allAges, kind.paidSum);
        figures["r1_d"] = layout_.total(care.children, kind.count);
        figures["r2_d"] = layout_.total(care.children, kind.sum);
        figures["n56_d"] = layout_.total(care.children, kind.paidCount);
        figures["n57_d"] = layout_.total(care.children, kind.paidSum);
        figures["n56ig"] = layout_.total(care.outOfArea, kind.paidCount);
        figures["n57ig"] = layout_.total(care.outOfArea, kind.paidSum);
        return figures;
    }

    static bool isAccepted(const Totals& figures) { return !figures["r1"].isZero() && !figures["r2"].isZero(); }

    void writeKind(const Kind& kind) const {
        Totals own = figures(allCare_, kind);
        // The kept columns include dentistry: their readers take it off themselves.
        if (isAccepted(own)) keepColumns(allCare_.allAges, kind.careClass, kind.kept);
        if (kind.careClass == care::polyclinic && !rules_.keepingDentistry.contains(code_)) takeDentistryOff(own);
        if (isAccepted(own)) own.writeTo(row(kind.careClass), rules_.leftOut);
    }

    // The paid figures keep their dentistry; the fund's control of form No. 14 counts on that.
    void takeDentistryOff(Totals& polyclinicFigures) const {
        const Totals dental = figures(dentistry_, polyclinic());
        FieldList fields{"r1", "r2"};
        if (rules_.takesChildrensDentistryOff) fields = fields + FieldList{"r1_d", "r2_d"};
        for (const FieldName field : fields) polyclinicFigures[field] -= dental[field];
    }

    void keepColumns(const Totals& totals, const QString& careClass, const FieldList& columns) const {
        if (!rules_.readsBothLayouts) return;
        const auto keep = [&](const Record& target, const FieldList& fields) {
            if (!target) return;
            for (const FieldName field : fields) target.set(field, totals[field]);
        };
        keep(row(careClass), columns);
        for (const auto& [type, fields] : columnsByType()) keep(row(careClass, type), fields);
    }

    const Table& volumes_;
    const BuildRules& rules_;
    const Layout& layout_;
    QString code_;
    CareTotals allCare_, dentistry_;
};

}  // namespace

void fillStatistics(const Build& build, const Table& st) {
    const Layout layout(st, build.rules);
    std::map<QString, OrganisationTotals> organisations;
    int rowsRead = 0;
    for (const Record& row : st.records()) {
        build.ui.msg(++rowsRead);
        const QString code = codeIn(row, "n4");
        organisations.try_emplace(code, build, layout, code).first->second.add(row);
    }
    for (const auto& [code, totals] : organisations) totals.write();
}

}  // namespace ezu::normatives
