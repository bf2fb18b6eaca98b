#include "summary/expectations.h"

#include "db/volumes.h"
#include "summary/regional_statistics.h"

namespace ezu::summary {
namespace {

/// A planned-volume row counts patients from other territories apart: `kol_op0` and `sum_ing0` of all ages, `kol_op1`
/// and `sum_ing_d` of children. The form wants them included.
class Expectations {
public:
    Expectations(const Database& db, const QString& code) : db_(db), code_(code) {
        takeStatistics(like, db.stat_1.by({"kod"}).findByPrefix({code}));
        healthCentres();
        rehabilitation();
        hospital();
        dayHospital();
        // The polyclinic's rows include dentistry, which the form shows apart.
        dentistry();
        childrensDentistry();
        visitsAndUrgentCare();
        if (code != "p2" && code != "n2" && code != "n4") {
            appeals();
            children();
        }
        ambulance();
        like[like_2_61] = classRow(db.st_nr_s, code, care::polyclinic).sum({"n57", "sum_ing0"});
        like[like_3_71] = classRow(db.st_nr_s, code, care::dentistry).sum({"n57", "sum_ing0"});
    }

    ExpectedValues like;

private:
    Record plan(const QString& careClass, const QString& type) const {
        return classRow(db_.st_nr_s, code_, careClass, type);
    }

    void healthCentres() {
        const auto row = [&](const QString& department, const QString& category) {
            return departmentRow(db_.lpu_otd_138, code_, department, category);
        };
        const Record all = row("138", " "), allServices = row("1-У", " ");
        const Record children = row("138", "Д"), childrensServices = row("1-У", "Д");
        const Record outOfArea = plan(care::polyclinic, " ");
        like[like_2_27] = all.number("n146") + allServices.number("n146") + outOfArea.number("kol_2_38");
        like[like_2_28] = all.number("n260") + allServices.number("n260") + outOfArea.number("sum_2_38");
        like[like_2_29] = children.number("n146") + childrensServices.number("n146") + outOfArea.number("kol_2_38d");
        like[like_2_30] = children.number("n260") + outOfArea.number("sum_2_38d");
    }

    void rehabilitation() {
        Records rows;
        for (const QString& department : departments::rehabilitation()) {
            rows.push_back(departmentRow(db_.lpu_otd_248, code_, department, " "));
        }
        const Record hospital = plan(care::hospital, " "), dayHospital = plan(care::dayHospital, " ");
        like[like_1_70] = sumOf(rows, "n56") + hospital.number("kol_1_50");
        like[like_1_71] = sumOf(rows, "n57") + hospital.number("sum_1_50");
        like[like_2_43] = sumOf(rows, "n148");
        like[like_2_44] = sumOf(rows, "n263");
        like[like_4_82] = sumOf(rows, "n54") + dayHospital.number("kol_3_50");
        like[like_4_70] = sumOf(rows, "n215") + dayHospital.number("sum_3_50");
    }

    void hospital() {
        const Record all = plan(care::hospital, " ");
        like[like_1_91] = all.number("kol_op0");
        like[like_1_95] = all.number("sum_ing0");
        like[like_1_53] = all.sum({"r5s", "kol_op0"});
        like[like_1_52] = all.sum({"r6s", "sum_ing0"});
        like[like_1_51] = all.sum({"n61", "sum_ing0"});
        if (const Record children = plan(care::hospital, "Д")) {
            like[like_1_57] = children.sum({"r5s", "r5u"}) + all.number("kol_op1");
            like[like_1_72] = children.sum({"r6s", "r6u"}) + all.number("sum_ing_d");
            like[like_6_10] = children.number("nss");
        }
    }

    void dayHospital() {
        const Record all = plan(care::dayHospital, " ");
        like[like_4_91] = all.number("kol_op0");
        like[like_4_95] = all.number("sum_ing0");
        like[like_4_81] = all.sum({"r4", "sum_ing0"});
        like[like_4_83] = all.sum({"r3d", "kol_op0"});
    }

    void dentistry() {
        struct Kind {
            const char* type;
            FieldName volumeField, costField;
            Like volume, cost, outOfAreaVolume, outOfAreaCost;
        };
        const Record all = plan(care::dentistry, " ");
        for (const Kind& kind : {Kind{"П", "pe", "ps", like_3_73, like_3_51, like_3_91, like_3_41},
                                 Kind{"Н", "ne", "ns", like_3_52, like_3_53, like_3_45, like_3_46},
                                 Kind{"О", "oe", "os", like_3_72, like_3_54, like_3_49, like_3_50}}) {
            const Record row = plan(care::dentistry, kind.type);
            like[kind.outOfAreaVolume] = row.number("kol_op0");
            like[kind.outOfAreaCost] = row.number("sum_ing0");
            like[kind.volume] =
                all ? all.number(kind.volumeField) + like[kind.outOfAreaVolume] : row.number(kind.volumeField);
            like[kind.cost] = all ? all.number(kind.costField) + like[kind.outOfAreaCost] : row.number(kind.costField);
        }
        like[like_3_94] = like[like_3_51] + like[like_3_54];
    }

    void childrensDentistry() {
        const Record own = plan(care::dentistry, "Д");
        // The dentistry of "r4" may stand on its polyclinic's row.
        const Record children = !own && code_ == "r4" ? plan(care::polyclinic, "Д") : own;
        like[like_3_75] = children.number("pe") + own.number("kol_op0");
        like[like_3_57] = children.number("ps") + own.number("sum_ing0");
        like[like_3_55] = children.number("ne") + own.number("kol_132");
        like[like_3_58] = children.number("ns") + own.number("sum_ing32");
        like[like_3_56] = children.number("oe") + own.number("kol_op1");
        like[like_3_59] = children.number("os") + own.number("sum_ing_d");
    }

    void visitsAndUrgentCare() {
        if (const Record visits = plan(care::polyclinic, "П")) {
            like[like_2_91] = visits.number("kol_op0");
            like[like_2_95] = visits.number("sum_ing0");
            like[like_2_64] = visits.sum({"pe", "kol_op0"}) - like[like_3_73];
            like[like_2_51] = visits.sum({"ps", "sum_ing0"}) - like[like_3_51];
            like[like_2_66] = visits.number("kol_132");
            like[like_2_70] = visits.number("sum_ing32");
            like[like_1_65] = visits.sum({"prinito_29", "pr_ig129"});
        }
        if (const Record urgent = plan(care::polyclinic, "Н")) {
            like[like_2_92] = urgent.number("kol_op0");
            like[like_2_72] = urgent.number("sum_ing0");
            like[like_2_53] = urgent.sum({"ne", "kol_op0"}) - like[like_3_52] + like[like_3_45];
            like[like_2_52] = urgent.sum({"ns", "sum_ing0"}) - like[like_3_53] + like[like_3_46];
        }
    }

    void appeals() {
        const Record appeals = plan(care::polyclinic, "О");
        if (!appeals) return;
        like[like_2_62] = appeals.number("kol_op0");
        like[like_2_94] = appeals.number("sum_ing0");
        like[like_2_68] = appeals.sum({"oe", "kol_op0"}) - like[like_3_72] + like[like_3_49];
        like[like_2_54] = appeals.sum({"os", "sum_ing0"}) - like[like_3_54] + like[like_3_50];
    }

    // The polyclinic's row of children also holds their day hospital and ambulance figures.
    void children() {
        const Record children = plan(care::polyclinic, "Д");
        if (!children) return;
        const Record visits = plan(care::polyclinic, "П"), urgent = plan(care::polyclinic, "Н");
        const Record appeals = plan(care::polyclinic, "О"), dental = plan(care::dentistry, "Д");
        const Record dayHospital = plan(care::dayHospital, " ");
        like[like_2_55] = children.number("pe") + visits.number("kol_op1") - like[like_3_75] + dental.number("kol_op0");
        like[like_2_56] =
            children.number("ps") + visits.number("sum_ing_d") - like[like_3_57] + dental.number("sum_ing0");
        // Urgent care, unlike the others, is reduced by the dentistry of all ages.
        like[like_2_69] = children.number("ne") + urgent.number("kol_op1") - like[like_3_52] + dental.number("kol_132");
        like[like_2_71] =
            children.number("ns") + urgent.number("sum_ing_d") - like[like_3_53] + dental.number("sum_ing32");
        like[like_2_57] =
            children.number("oe") + appeals.number("kol_op1") - like[like_3_56] + dental.number("kol_op1");
        like[like_2_58] =
            children.number("os") + appeals.number("sum_ing_d") - like[like_3_59] + dental.number("sum_ing_d");
        like[like_4_87] = children.number("r3d") + dayHospital.number("kol_op1");
        like[like_4_88] = children.number("r4") + dayHospital.number("sum_ing_d");
        like[like_6_04] = children.number("se");
    }

    void ambulance() {
        const Record outOfArea = plan(care::polyclinic, "И");
        like[like_6_01] = like[like_6_06] = outOfArea.number("nse");
        like[like_6_02] = outOfArea.number("nss");
        if (const Record calls = plan(care::ambulance, " ")) {
            like[like_6_03] = like[like_6_07] = calls.number("nse") + outOfArea.number("nse");
            like[like_6_14] = calls.number("sss") + outOfArea.number("nss");
            like[like_6_05] = like[like_6_09];
        }
    }

    const Database& db_;
    const QString code_;
};

}  // namespace

ExpectedValues expectedValuesOf(const Database& db, const QString& code) {
    return Expectations(db, code).like;
}

void takeStatistics(ExpectedValues& like, const Record& statistics) {
    using Source = std::pair<Like, FieldName>;
    static const std::vector<Source> volumes{
        {like_2_21, "r3"}, {like_2_25, "r4"},  {like_2_23, "r5"},  {like_4_21, "r7"},
        {like_1_67, "r9"}, {like_3_42, "r12"}, {like_3_47, "r13"}, {like_3_63, "r14"},
    };
    static const std::vector<Source> amounts{
        {like_2_22, "w3"},  {like_2_26, "w4"},  {like_2_24, "w5"},  {like_4_94, "w7"},  {like_1_73, "w9"},
        {like_6_09, "w11"}, {like_6_11, "w12"}, {like_3_43, "w14"}, {like_3_48, "w15"}, {like_3_44, "w16"},
    };
    for (const auto& [name, field] : volumes) like[name] = Decimal::leadingNumber(statistics.text(field));
    for (const auto& [name, field] : amounts) like[name] = statistics.number(field);
}

Record departmentRow(const Table& table, const QString& code, const QString& department, const QString& category) {
    return table.by({"n4", "otd", "kateg"}).find({code, department, category});
}

}  // namespace ezu::summary
