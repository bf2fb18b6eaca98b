/*
 * Turns one organisation's directory row, its submission of form No. 14 and its planned volumes
 * into figures of form No. 62. Section 1 adds ones to a shared row of counts, with line and
 * columns looked up by type and ownership. For sections 2 and 7 `fillFigures` finds the
 * submission; `CareFigures` then picks the kinds of care by the organisation's status, and
 * `fillExpenses` sums the expense fields. Section 2 is built by adding, so several kinds of care
 * can meet in the same cell, and the row must start blank.
 */
#include "form62/figures.h"

#include <map>
#include <vector>

#include "db/submissions.h"
#include "db/volumes.h"
#include "form62/cells.h"

namespace ezu::form62 {
namespace {

/// By `t_0` and by `c_0`.
const std::map<int, int> lineOfType{{1, 4}, {2, 6}, {3, 8}, {4, 10}, {5, 15}, {6, 17}};
// An ownership counts in its own column and in the columns that include it. Columns 0 and 6 are
// such sums: codes 3, 4 and 5 share 6 and differ in 7, 8 and 9.
const std::map<int, std::vector<int>> columnsOfOwnership{
    {1, {0, 3}},    {2, {0, 5}},  {3, {0, 6, 7}},   {4, {0, 6, 8}},
    {5, {0, 6, 9}}, {6, {0, 10}}, {7, {0, 10, 11}}, {8, {0, 3, 4}},
};

/// `s_0`
enum Status { Polyclinic = 1, Hospital, HomeHospital, DepartmentDay, HospitalDay, Dental, Other, Independent };

// A line of section 2 and the submission's fields whose sum goes into it.
struct CareLine {
    int number = 0;
    FieldList reported;
};

/// The three lines that section 2 has for a kind of care, and the figures of form No. 14 behind them.
struct CareBlock {
    CareLine volume, cases, cost;
};

const CareBlock outpatient{{5, {"amb_13", "amb_15", "stom_20"}}, {6, {"kol_obr_1"}}, {7, {"amb_171", "stom_221"}}};
const CareBlock hospital{{8, {"staz_6"}}, {9, {"staz_5"}}, {10, {"staz_71"}}};
const CareBlock dayHospital{{11, {"ds_by_28", "ds_apy_35", "s_dom_41"}},
                            {12, {"ds_by_27", "ds_apy_34", "s_dom_40"}},
                            {13, {"ds_by_291", "ds_apy_361", "s_dom_421"}}};

constexpr int totalCostLine = 1, otherServicesLine = 14;
// Columns of section 2: the plan from the volumes table, and what the submission reports.
constexpr int approved = 15, executed = 16;

/// Section 2 of one organisation that has a submission.
class CareFigures {
public:
    // Volumes and rules are kept by reference, so the object must not outlive them; `fillFigures`
    // uses it as a temporary. Writes to `figures_` reach the caller's row.
    CareFigures(const Record& figures, const Record& submission, const Table& volumes, const CareRules& rules)
        : figures_(figures),
          submission_(submission),
          volumes_(volumes),
          rules_(rules),
          code_(organisationCode(submission)) {}

    // An unknown status leaves section 2 untouched, while `fillFigures` still fills section 7.
    void fillFor(int status) const {
        switch (status) {
            case Polyclinic:
            case Dental: return fillPolyclinic();
            case Hospital: return fillHospital();
            case HomeHospital:
            case DepartmentDay:
            case HospitalDay: return fillDayHospital();
            case Other: return rules_.othersAreDayHospitals ? fillDayHospital() : fillOtherInstitution();
            case Independent: return rules_.othersAreDayHospitals ? fillDayHospital() : void();
            default: return;
        }
    }

private:
    void fillPolyclinic() const {
        isDentalClinic() ? addDentalCare() : addOutpatientCare();
        addDayCare();
    }

    // Hospital care is added without a test here, unlike in `fillDayHospital`, so its approved
    // figures count even when no `staz_6` is reported.
    void fillHospital() const {
        if (reports("amb_13")) addOutpatientCare();
        addHospitalCare();
        addDayCare();
    }

    void fillDayHospital() const {
        if (reports("amb_13")) addOutpatientCare();
        if (reports("staz_6")) addHospitalCare();
        addDayCare();
    }

    void fillOtherInstitution() const {
        addCost(otherServicesLine, executed, submission_.sum(dayHospital.cost.reported));
    }

    void addOutpatientCare() const {
        addExecuted(outpatient);
        addApproved(outpatient, planned(care::polyclinic));
        if (rules_.approvesDentistry) addApproved(outpatient, planned(care::dentistry));
    }

    /// A dental clinic's money and out-of-area visits stand on its polyclinic row.
    void addDentalCare() const {
        addExecuted(outpatient);
        const Record dentistry = planned(care::dentistry), polyclinic = planned(care::polyclinic);
        // Without a dentistry row nothing is approved. With one, its `prinito` replaces the
        // polyclinic's: 300 there and a polyclinic `kol_op0` of 20 give 320 visits.
        if (dentistry) addApproved(outpatient, polyclinic, dentistry.number("prinito"));
    }

    void addHospitalCare() const {
        addExecuted(hospital);
        addApproved(hospital, planned(care::hospital));
    }

    void addDayCare() const {
        addExecuted(dayHospital);
        const Record plan = planned(care::dayHospital);
        // The ambulance row under "." stands in when the organisation has no day hospital row.
        addApproved(dayHospital, plan ? plan : classRow(volumes_, code_, care::ambulance, "."));
    }

    void addExecuted(const CareBlock& block) const {
        for (const CareLine& line : {block.volume, block.cases}) {
            figures_.add(careCell(line.number, executed), submission_.sum(line.reported));
        }
        // Cost goes through `addCost`, because unlike volume and cases it also belongs in the
        // total line.
        addCost(block.cost.number, executed, submission_.sum(block.cost.reported));
    }

    void addApproved(const CareBlock& block, const Record& plan) const {
        addApproved(block, plan, plan.number("prinito"));
    }

    // With 100 accepted and a `kol_op0` of 20, outpatient care adds 120 to `r05_15`. An `r2` of
    // 500 and a `sum_ing0` of 50 add 550 to both `r07_15` and `r1_15`.
    void addApproved(const CareBlock& block, const Record& plan, const Decimal& accepted) const {
        figures_.add(careCell(block.volume.number, approved), accepted + plan.number("kol_op0"));
        addCost(block.cost.number, approved, plan.sum({"r2", "sum_ing0"}));
    }

    void addCost(int line, int column, const Decimal& roubles) const {
        figures_.add(careCell(line, column), roubles);
        figures_.add(careCell(totalCostLine, column), roubles);
    }

    // The further codes depend on the calculation: "d6" is dental under one set of rules and an
    // ordinary polyclinic under another.
    bool isDentalClinic() const {
        static const QStringList always{"38", "39", "40", "41", "42", "43", "44"};
        return always.contains(code_) || rules_.furtherDentalCodes.contains(code_);
    }

    bool reports(FieldName line) const { return !submission_.number(line).isZero(); }
    Record planned(const QString& careClass) const { return classRow(volumes_, code_, careClass); }

    const Record figures_, submission_;
    const Table& volumes_;
    const CareRules& rules_;
    /// As the planned volumes know the organisation.
    const QString code_;
};

/// Section 7. The federal budget's column stays zero.
void fillExpenses(const Record& figures, const Record& submission) {
    constexpr int insuranceFund = 8;
    static const FieldList wages{"opl_tr_1", "pr_bpl_1", "nah_opl_1"}, materials{"stm_med_1", "stm_prp_1", "stm_min_1"};
    static const std::map<int, FieldList> lines{
        {1, wages + materials}, {2, wages},      {3, {"opl_tr_1"}},   {4, {"pr_bpl_1"}},   {5, {"nah_opl_1"}},
        {15, materials},        {21, materials}, {22, {"stm_med_1"}}, {24, {"stm_prp_1"}}, {27, {"stm_min_1"}},
    };
    for (const auto& [line, reported] : lines) figures.set(expenseCell(line, insuranceFund), submission.sum(reported));
}

}  // namespace

void countOrganisation(const Record& counts, const Record& organisation) {
    constexpr int totalLine = 2;
    const auto line = lineOfType.find(organisation.number("t_0").toInt());
    const auto columns = columnsOfOwnership.find(organisation.number("c_0").toInt());
    // Both codes must be known, or the organisation is missing even from the total line.
    if (line == lineOfType.end() || columns == columnsOfOwnership.end()) return;
    // Type 2 with ownership 3 adds one to six cells: `r0_02`, `r6_02` and `r7_02` in the total
    // line, `r0_06`, `r6_06` and `r7_06` in its own.
    for (const int column : columns->second) {
        counts.add(countCell(totalLine, column), 1);
        counts.add(countCell(line->second, column), 1);
    }
}

void fillFigures(const Record& figures, const Record& organisation, const Database& db, const CareRules& rules) {
    const Record submission = db.med14_s.by(submissionKeyFields()).find({organisation.text("lpu_cod")});
    if (!submission) return;
    CareFigures(figures, submission, db.st_nr_s, rules).fillFor(organisation.number("s_0").toInt());
    fillExpenses(figures, submission);
}

}  // namespace ezu::form62
